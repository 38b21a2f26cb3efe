# Sourced by the tests that build the Debian packages, with the source
# folder as $1: skips (77) where the tools or build dependencies are
# missing, and sets source_dir, work (removed at exit), fail, version,
# upstream and take_source.
source_dir=$(cd "$1" && pwd)
for tool in dpkg-buildpackage dh dpkg-checkbuilddeps; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is missing (dpkg-dev, debhelper)"; exit 77; }
done
(cd "$source_dir" && dpkg-checkbuilddeps -P nocheck) || { echo "skipped: build dependencies missing"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

version=$(cd "$source_dir" && dpkg-parsechangelog -S Version)
upstream=${version%-*}

# The source as it is now, committed or not, without build folders, into
# the folder $1.
take_source() {
    mkdir -p "$1"
    if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        (cd "$source_dir" && git ls-files -co --exclude-standard -z | tar --null -T - -cf -) | tar -xf - -C "$1"
    else
        (cd "$source_dir" && tar --exclude='./build*' --exclude='./obj-*' -cf - .) | tar -xf - -C "$1"
    fi
}
