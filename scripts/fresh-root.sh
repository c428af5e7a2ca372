#!/usr/bin/env bash
# Follows the README on a computer with nothing installed: makes a minimal Debian root with
# debootstrap, copies this checkout into it and runs, inside and as nothing but the README says:
#   scripts/fresh-root.sh RELEASE full     ./test.sh (every test, the sanitizer build)
#   scripts/fresh-root.sh RELEASE package  install-deps.sh, check-tools.sh, then the school's
#                                          way: build-package.sh, the package installed with apt
#                                          and a class printed to PDF by a user who is not root
# RELEASE is bookworm (Debian 12) or trixie (Debian 13). Runs as root. The debootstrap tarball
# is kept in build/fresh-root, under a name made from the release and its package list, and the
# packages apt downloads are kept beside it; the root itself is removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
release=${1:?usage: $0 bookworm|trixie full|package}
proof=${2:?usage: $0 bookworm|trixie full|package}
case "$proof" in full | package) ;; *) echo "unknown proof «$proof»" >&2; exit 2 ;; esac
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

if [ "$proof" = full ]; then
    step "./test.sh"
    inside bash -c 'cd /src/blankoved && ./test.sh'
else
    step "install-deps.sh"
    inside bash -c 'cd /src/blankoved && ./scripts/install-deps.sh'
    step "check-tools.sh"
    inside bash -c 'cd /src/blankoved && ./scripts/check-tools.sh'
    step "build-package.sh"
    inside bash -c 'cd /src/blankoved && ./scripts/build-package.sh /src/packages'
    step "the package installed with apt"
    inside bash -c 'DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /src/packages/blankoved_*.deb >/dev/null &&
        dpkg-query -W -f="installed size: \${Installed-Size} KiB\n" blankoved'
    step "a class printed to PDF by a clerk who is not root"
    inside bash -c 'useradd -m clerk && cp -r /src/blankoved/tests/package/class /home/clerk/класс &&
        chown -R clerk: /home/clerk/класс &&
        su clerk -c "cd && blankoved --print-pdf=9а.pdf --page=control-list base=класс/9а.blv && pdftotext 9а.pdf - | grep -q Ладожский" &&
        echo "the clerk printed the class"'
fi
step "done"
