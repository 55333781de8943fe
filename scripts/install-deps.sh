#!/usr/bin/env bash
# Installs the Debian 12 packages Oriel needs to build, run and test; only what is missing.
# Nothing is taken for granted beyond apt: every library a find_package of the build asks for,
# every program the scripts and tests call, and the fonts the windows draw with are listed here.
#   install-deps.sh          what building and running the program needs
#   install-deps.sh --test   that, plus what the tests and benchmarks call
set -euo pipefail

packages=(
    # toolchain
    build-essential cmake ninja-build pkg-config git
    # Qt 6: widgets, charts (its CMake files need the OpenGL module's), sound, printing,
    # network; the platform plugins (xcb, wayland, offscreen) and the keyboard map library
    qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev qt6-multimedia-dev
    libqt6svg6 qt6-qpa-plugins qt6-wayland libgl-dev libxkbcommon-dev libxkbcommon-x11-0
    # a font, so text is drawn on a machine without a desktop installed
    fontconfig fonts-dejavu-core
    # time zone data: local times in exported iCalendar and in the calendars
    tzdata
    # spelling, calendar interchange, password hashing
    libhunspell-dev hunspell-en-us libical-dev libsodium-dev
    # the version check's news is rich text, shown converted to HTML
    unrtf
    # test and benchmark libraries (the build compiles them with the program)
    libgtest-dev libgmock-dev libbenchmark-dev
)
if [ "${1:-}" = "--test" ]; then
    packages+=(xvfb xauth clang-format desktop-file-utils appstream khal poppler-utils)
    # dbus-daemon: the alarm notification test runs on a private session bus (dbus-run-session)
    packages+=(dbus-daemon)
    # the published web pages are opened in a real browser
    packages+=(chromium)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" \
    >/dev/null
