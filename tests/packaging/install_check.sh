#!/usr/bin/env bash
# install_check.sh BUILD_DIR DESKTOP_FILE_VALIDATE APPSTREAMCLI
set -euo pipefail
build=$1 validate=$2 appstream=$3
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null
cd "$dest"

id=net.quillon.Oriel
required=(
    usr/bin/oriel
    usr/bin/oriel-cli
    usr/bin/tickdown
    usr/bin/orielpaste
    usr/share/man/man1/oriel-cli.1.gz
    usr/share/man/man1/tickdown.1.gz
    usr/share/man/man1/orielpaste.1.gz
    usr/share/bash-completion/completions/oriel-cli
    usr/share/applications/$id.desktop
    usr/share/metainfo/$id.metainfo.xml
    usr/share/icons/hicolor/scalable/apps/$id.svg
    usr/share/man/man1/oriel.1.gz
    usr/share/doc/oriel/copyright
    usr/share/doc/oriel/changelog.gz
)
for size in 16 22 24 32 48 64 128 256; do
    required+=(usr/share/icons/hicolor/${size}x${size}/apps/$id.png)
done
status=0
for f in "${required[@]}"; do
    [ -s "$f" ] || { echo "missing from the install: /$f"; status=1; }
done

# Everything installed lives where a desktop program's files belong; nothing of the build
# (objects, test programs, CMake files, the build's own paths) comes along.
while IFS= read -r f; do
    case "$f" in
        usr/bin/*|usr/share/applications/*|usr/share/metainfo/*|usr/share/icons/hicolor/*|\
        usr/share/man/man1/*|usr/share/doc/oriel/*|usr/share/oriel/*|usr/share/bash-completion/*|\
        usr/lib/oriel/*|usr/lib/*/oriel/*) ;;
        *) echo "installed outside the program's places: /$f"; status=1 ;;
    esac
    case "$f" in
        *.o|*.a|*.cmake|*CMakeFiles*|*_tests|*bench_*|*fuzz_*) echo "a build file was installed: /$f"; status=1 ;;
    esac
    if grep -qF "$build" "$f" 2>/dev/null && [[ "$f" != usr/bin/* && "$f" != usr/lib/*oriel/* ]]; then
        echo "refers to the build folder: /$f"; status=1
    fi
done < <(find . -type f -printf '%P\n' | sort)

for f in usr/bin/*; do
    [ -x "$f" ] || { echo "not executable: /$f"; status=1; }
done

# The sounds' module is where the installed programs look for it.
module=$(find usr/lib -path '*/oriel/oriel-sound.so' 2>/dev/null | head -n 1)
if [ -z "$module" ]; then
    echo "missing from the install: the sound module oriel-sound.so"; status=1
else
    folder=$(realpath --relative-to=usr/bin "$(dirname "$module")")
    for program in usr/bin/oriel usr/bin/tickdown; do
        grep -qF "$folder" "$program" || { echo "$program does not look in /usr/bin/$folder"; status=1; }
    done
fi

"$validate" usr/share/applications/$id.desktop || status=1
"$appstream" validate --no-net --no-color usr/share/metainfo/$id.metainfo.xml >/tmp/appstream.$$ 2>&1 \
    || { cat /tmp/appstream.$$; status=1; }
rm -f /tmp/appstream.$$
grep -q "^Icon=$id$" usr/share/applications/$id.desktop || { echo "the entry names another icon"; status=1; }

# Asked for the version or the options, the installed program answers and starts no window
# (there is no display here).
version=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= usr/bin/oriel --version)
[[ "$version" =~ ^oriel\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "--version printed: $version"; status=1; }
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= usr/bin/oriel --help | grep -q -- --data-dir \
    || { echo "--help does not list --data-dir"; status=1; }
exit $status
