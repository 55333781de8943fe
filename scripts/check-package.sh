#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian, installs it with apt and starts the
# installed program offscreen for 5 seconds. Meant for a fresh machine or root.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/package.sh
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
deb=$(ls build-release/oriel_*.deb | head -n 1)
dpkg-query -W -f='${Status}' lintian 2>/dev/null | grep -q "install ok installed" \
    || DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends lintian >/dev/null
lintian --fail-on error "$deb"
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "./$deb" >/dev/null
oriel --version
data=$(mktemp -d) config=$(mktemp -d)
rc=0
ORIEL_DATA_DIR="$data/data" XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=offscreen timeout 5 oriel || rc=$?
rm -rf "$data" "$config"
[ $rc -eq 124 ] || { echo "the installed oriel ended within 5 s (status $rc)"; exit 1; }
echo "the installed oriel started and ran for 5 s"
