# What the list maker's tests share: where the tool is, a folder of their own and the check
# that counts and reports. Sourced, not run.
source_dir="${QUILLON_SOURCE_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}"
tool="$source_dir/tools/listmaker.py"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

check() { # name expected actual
    if [[ "$2" == "$3" ]]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        printf 'FAIL %s\n  expected: %s\n  actual:   %s\n' "$1" "$2" "$3"
    fi
}

verse_of() { # list file, reference as shown -> the verse text
    awk -F'\t' -v sign="$2" 'NR > 1 && $2 == sign { print $1 }' "$1"
}

report() {
    echo "$passed passed, $failed failed"
    [[ $failed -eq 0 ]]
}
