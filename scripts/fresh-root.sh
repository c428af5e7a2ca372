#!/usr/bin/env bash
# Follows the README on a computer with nothing installed: makes a minimal Debian root with
# debootstrap, copies this checkout into it and runs, inside and as nothing but the README says:
#   scripts/fresh-root.sh RELEASE full     ./test.sh (every test, the sanitizer build)
#   scripts/fresh-root.sh RELEASE package  install-deps.sh, check-tools.sh, then the school's
#                                          way: build-package.sh, the package installed with apt
#                                          and a class printed to PDF by a user who is not root
#   scripts/fresh-root.sh RELEASE tools    install-deps.sh, check-tools.sh and CMake's configure
#                                          step of test.sh's build (what CI runs)
#   scripts/fresh-root.sh RELEASE school DEB   a school's computer: the package DEB (built by the
#                                          package proof into build/fresh-root/packages-RELEASE)
#                                          installed with apt as the README says, the disk space
#                                          it took, and a class printed to PDF by a clerk
#   scripts/fresh-root.sh RELEASE windows  ./windows.sh test: the static Windows Qt built from
#                                          nothing, the installer (kept in
#                                          build/fresh-root/windows-RELEASE) and the comparison
#                                          under Wine
# RELEASE is bookworm (Debian 12) or trixie (Debian 13). Runs as root. With
# BLANKOVED_FRESH_ROOT_CCACHE=DIR the root also gets ccache with DIR as its cache (a repeated
# proof then compiles little); the proof is otherwise the same. The debootstrap tarball
# is kept in build/fresh-root, under a name made from the release and its package list, and the
# packages apt downloads are kept beside it; the root itself is removed at the end.
set -euo pipefail

# The whole script is one function, read before it runs: a checkout changed during a long proof
# does not change the running script.
main() {
cd "$(dirname "$0")/.."
local usage="usage: $0 bookworm|trixie full|package|tools|windows|school [DEB]"
release=${1:?$usage}
proof=${2:?$usage}
case "$proof" in full | package | tools | windows) ;; school) deb=$(realpath "${3:?$usage}") ;;
    *) echo "$usage" >&2; exit 2 ;; esac
mirror=${BLANKOVED_DEBIAN_MIRROR:-http://deb.debian.org/debian}

if [ "$(id -u)" -ne 0 ]; then
    echo "run as root: debootstrap and chroot need it" >&2
    exit 2
fi
if ! command -v debootstrap >/dev/null; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap >/dev/null
fi

cache=$PWD/build/fresh-root
mkdir -p "$cache"
variant=minbase
key=$(printf '%s %s %s\n' "$release" "$variant" "$mirror" | sha256sum | cut -c1-12)
tarball=$cache/$release-$variant-$key.tgz
archives=$cache/apt-$release
mkdir -p "$archives/partial"

started=$SECONDS
step() { echo "[fresh-root $release $proof, $((SECONDS - started)) s] $*"; }

if [ ! -f "$tarball" ]; then
    step "debootstrap: downloading the $variant root"
    debootstrap --variant=$variant --make-tarball="$tarball.part" "$release" "$cache/tmp-$release" "$mirror" >"$cache/debootstrap-$release.log"
    mv "$tarball.part" "$tarball"
    rm -rf "$cache/tmp-$release"
fi

root=$(mktemp -d "$cache/root-$release-XXXXXX")
# A root folder as a system's own: users other than root (the clerk, cupsd's filters) go in.
chmod 755 "$root"
mounted=()
cleanup() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount -l "${mounted[i]}" 2>/dev/null || true
    done
    rm -rf --one-file-system "$root"
}
trap cleanup EXIT
mountin() {  # mountin TARGET mount-arguments...
    mkdir -p "$root$1"
    mount "${@:2}" "$root$1"
    mounted+=("$root$1")
}

step "debootstrap: unpacking the root"
debootstrap --variant=$variant --unpack-tarball="$tarball" "$release" "$root" "$mirror" >"$cache/debootstrap-$release.log"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mountin /proc -t proc proc
mountin /sys -t sysfs sys
mountin /dev --bind /dev
mountin /dev/pts --bind /dev/pts
mountin /dev/shm -t tmpfs shm
mountin /var/cache/apt/archives --bind "$archives"

# The checkout as git has it (tracked files and new ones, nothing ignored), without any build.
step "copying the checkout"
mkdir -p "$root/src/blankoved"
if git rev-parse --git-dir >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard |
        xargs -0 -I{} sh -c 'test -e "{}" && printf "%s\0" "{}"' |
        tar --null -T - -cf - | tar -xf - -C "$root/src/blankoved"
else
    tar --exclude=./build -cf - . | tar -xf - -C "$root/src/blankoved"
fi

# Inside: a clean environment without a locale, as a fresh machine's root shell has.
inside() {
    chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        CMAKE_BUILD_PARALLEL_LEVEL="${CMAKE_BUILD_PARALLEL_LEVEL:-2}" "$@"
}

if [ -n "${BLANKOVED_FRESH_ROOT_CCACHE:-}" ]; then
    step "ccache, its cache in $BLANKOVED_FRESH_ROOT_CCACHE"
    mountin /root/.cache/ccache --bind "$BLANKOVED_FRESH_ROOT_CCACHE"
    inside bash -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends ccache >/dev/null'
fi

# A clerk who is not root prints the class of the package test to PDF with the installed program.
clerk_prints() {
    step "a class printed to PDF by a clerk who is not root"
    cp -r tests/package/class "$root/tmp/класс"
    inside bash -c 'useradd -m clerk && mv /tmp/класс /home/clerk/ && chown -R clerk: /home/clerk/класс &&
        su clerk -c "cd && blankoved --print-pdf=9а.pdf --page=control-list base=класс/9а.blv" &&
        test -s /home/clerk/9а.pdf && echo "the clerk printed the class: $(wc -c </home/clerk/9а.pdf) bytes of PDF"'
}

case "$proof" in
    full)
        step "./test.sh"
        inside bash -c 'cd /src/blankoved && ./test.sh'
        ;;
    tools | package)
        step "install-deps.sh"
        inside bash -c 'cd /src/blankoved && ./scripts/install-deps.sh'
        step "check-tools.sh"
        inside bash -c 'cd /src/blankoved && ./scripts/check-tools.sh'
        ;;&
    tools)
        step "cmake: configuring the sanitizer build"
        inside bash -c 'cd /src/blankoved && cmake --preset asan >/dev/null && echo "configured"'
        ;;
    package)
        step "build-package.sh"
        inside bash -c 'cd /src/blankoved && ./scripts/build-package.sh /src/packages'
        mkdir -p "$cache/packages-$release"
        cp "$root"/src/packages/blankoved_*.deb "$cache/packages-$release/"
        step "the package installed with apt"
        inside bash -c 'DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /src/packages/blankoved_*.deb >/dev/null &&
            dpkg-query -W -f="installed size of the package: \${Installed-Size} KiB\n" blankoved'
        clerk_prints
        ;;
    windows)
        step "./windows.sh test"
        inside bash -c 'cd /src/blankoved && ./windows.sh test'
        mkdir -p "$cache/windows-$release"
        cp "$root"/src/blankoved/build/windows/blankoved-*-setup.exe "$cache/windows-$release/"
        ;;
    school)
        step "apt install ./$(basename "$deb") on a system with nothing else"
        cp "$deb" "$root/tmp/"
        inside bash -c "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y /tmp/$(basename "$deb") | grep -E 'newly installed|After this operation'"
        clerk_prints
        ;;
esac
step "done"
}

main "$@"
