# shellcheck shell=bash
# Sourced by the package tests: builds the Debian package of a build tree into a scratch folder
# that is removed on exit, and unpacks it there.
#   . unpacked_package.sh BUILD_DIR [FILE_NAME_PATTERN]
# Sets work (the scratch folder), deb (the package file, named as the pattern says: by default
# any version) and root (the package's files unpacked).
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$1" && cpack -G DEB -B "$work/packages" >/dev/null)
# shellcheck disable=SC2086  # the pattern is a file name pattern
deb=$(ls "$work"/packages/${2:-blankoved_*.deb})
root="$work/root"
dpkg-deb -x "$deb" "$root"
