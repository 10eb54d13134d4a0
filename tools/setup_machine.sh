#!/bin/sh
# Installs the Debian packages that building, testing and running NorvoCAD need.
# Only what is missing is installed; as root directly, otherwise through sudo.
set -e

PACKAGES="cmake ninja-build g++ clang libclang-rt-14-dev googletest libgtest-dev libgmock-dev
libbenchmark-dev qt6-base-dev qt6-qpa-plugins libgl-dev hershey-fonts-data python3 python3-pil python3-ezdxf libdxflib-dev hyperfine time
xvfb xauth xdotool imagemagick desktop-file-utils shared-mime-info
zlib1g-dev poppler-utils librsvg2-bin"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" = 0 ]; then
    as_root=""
elif command -v sudo >/dev/null 2>&1; then
    as_root="sudo"
else
    echo "These packages are missing and neither root nor sudo is available:$missing" >&2
    exit 1
fi
echo "Installing:$missing"
$as_root apt-get update -qq
DEBIAN_FRONTEND=noninteractive $as_root apt-get install -y -qq --no-install-recommends $missing
