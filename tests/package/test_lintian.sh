#!/usr/bin/env bash
# Builds the Debian package and has lintian review it as Debian reviews a package: no error and
# no warning, pedantic tags shown. The hardening flags belong to Release builds; a tree of
# another build type (the sanitizer build of the tests) is reviewed for everything else.
set -euo pipefail
build_dir=$1
build_type=$2

# shellcheck source=unpacked_package.sh
. "$(dirname "$0")/unpacked_package.sh" "$build_dir"

# The change log's latest entry is the package's version.
version=$(dpkg-deb --field "$deb" Version)
latest=$(gzip -dc "$root/usr/share/doc/blankoved/changelog.gz" | head -n 1)
case "$latest" in
    "blankoved ($version) "*) ;;
    *) echo "changelog.gz begins with «$latest», the package is $version" >&2; exit 1 ;;
esac

# Lintian rates a missing bind-now or missing buffer checks as information only; for a Release
# build they count as much as a warning.
report=$(lintian --no-cfg --pedantic --display-info --fail-on none "$deb")
[ -z "$report" ] || echo "$report"
refused='^[EW]: '
if [ "$build_type" = Release ]; then
    refused='^[EW]: |^I: .* hardening-'
    # Lintian also names a program that was built with the checked buffer functions but has no
    # call the compiler could check (every buffer's size known only at run time, no printf):
    # its own description calls that tag a possible false positive. Whether the checks were asked
    # for is in the build's commands: then every source of the program was compiled with them.
    commands=$(grep -c '"command":' "$build_dir/compile_commands.json")
    fortified=$(grep '"command":' "$build_dir/compile_commands.json" | grep -c -- '-D_FORTIFY_SOURCE=2')
    if [ "$commands" -gt 0 ] && [ "$commands" -eq "$fortified" ]; then
        refused='^[EW]: |^I: .* hardening-(?!no-fortify-functions)'
    fi
else
    echo "$build_type build: the hardening of a Release build is not reviewed"
fi
if grep -Pq "$refused" <<<"$report"; then
    echo "lintian finds fault with the package" >&2
    exit 1
fi
echo "lintian: no error and no warning"
