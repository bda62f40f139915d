#!/usr/bin/env bash
# The list maker on the Bible modules Debian packages (sword-text-kjv, sword-text-web,
# sword-text-sparv, installed by tools/packages.sh): the shipped lists made from them come out
# verse for verse as shipped, a module in another versification gives a list, and a faulty
# module read without its repairs is said to look wrong.
set -u

source "$(dirname "$0")/listmaker_checks.sh"
lists="$source_dir/lists"

verses() { grep -v '^[#;]' "$1" | tail -n +2; }
# Lines of the first list that the second lacks, at most three.
lacking() { comm -23 <(verses "$1" | sort) <(verses "$2" | sort) | head -3; }

# --- the shipped lists come out of the modules as shipped --------------------------
(cd "$work" && mkdir -p lists tools tests/tools/fixtures && cp -r "$source_dir/tools/." tools/ &&
    cp -r "$source_dir/tests/tools/fixtures/deu1912" tests/tools/fixtures/ &&
    bash tools/make-lists.sh >"$work/make-lists.log" 2>&1)
check "make-lists.sh runs" 0 $?
for list in english-kjv english-kjv-full spanish-rv1909 spanish-rv1909-full german; do
    check "$list.txt: every verse as the module gives it" "" "$(lacking "$lists/$list.txt" "$work/lists/$list.txt")"
    check "$list.txt: no verse beyond those shipped" "" "$(lacking "$work/lists/$list.txt" "$lists/$list.txt")"
done

# --- the divine name as the KJV prints it -----------------------------------------
made_kjv="$work/lists/english-kjv-full.txt"
check "1 Samuel 16:7 names the LORD three times, in capitals" "3 0" \
    "$(verse_of "$made_kjv" "1 Samuel 16:7" | grep -o 'LORD' | wc -l) $(verse_of "$made_kjv" "1 Samuel 16:7" | grep -c 'Lord')"
# Where the module marks the divine name, the shipped list never prints "Lord": each "Lord"
# of a verse must be one that the module leaves unmarked.
lord_where_marked() {
    /usr/bin/python3 - "$lists/english-kjv-full.txt" "$source_dir/tools/booknames/english.txt" <<'EOF'
import re, sys, Sword
names = dict(reversed(line.split("\t")) for line in open(sys.argv[2], encoding="utf-8").read().splitlines())
library = Sword.SWMgr()  # outlives the module it gives
module = library.getModule("engKJV2006eb")
notes = re.compile(r"<note\b.*?</note>", re.S)
marked = re.compile(r"<divineName>.*?</divineName>", re.S)
lord = re.compile(r"\bLord\b")
faults = []
for line in open(sys.argv[1], encoding="utf-8").read().splitlines()[1:]:
    if line[:1] in "#;" or "\t" not in line:
        continue
    text, sign = line.split("\t")
    book, place = sign.rsplit(" ", 1)
    module.setKeyText(f"{names[book]}.{place.replace(':', '.')}")
    unmarked = re.sub(r"<[^>]*>", "", marked.sub("", notes.sub("", module.getRawEntry())))
    if len(lord.findall(text)) > len(lord.findall(unmarked)):
        faults.append(sign)
print(len(faults), " ".join(faults[:5]))
EOF
}
check "the full KJV list has no Lord where the module marks the divine name" "0 " \
    "$(lord_where_marked)"

# --- a module in its own versification ---------------------------------------------
"$tool" --module WEB --references -o "$work/web.txt" 2>"$work/web.err"
check "the World English Bible (NRSVA versification) gives a list" 0 $?
check "WEB: every verse of references.txt that the module has" \
    "$(grep -c '^[A-Z0-9]' "$source_dir/tools/references.txt")" \
    "$(($(verses "$work/web.txt" | wc -l) + $(grep -o 'source, left out: .*' "$work/web.err" | wc -w) - 3 * $(grep -c 'source, left out: ' "$work/web.err")))"
check "WEB: the list names the module" 1 "$(grep -c '^#name	World English Bible' "$work/web.txt")"
check "WEB: no note's text between two words" 0 "$(verses "$work/web.txt" | grep -c 'Godcreated')"
check "WEB: its deuterocanonical books are named as left out" 1 \
    "$(grep -c 'left out: Tob Jdt ' "$work/web.err")"

# --- a faulty module without its repairs, and with them -------------------------------
"$tool" --module spaRV1909eb --all --no-repairs -o "$work/stored.txt" 2>"$work/stored.err"
check "Spanish as stored: a list is still written" 0 $?
for fault in "a heading joined" "first word in capitals" "words run together" "last verse far longer"; do
    check "Spanish as stored: says it looks wrong: $fault" 1 \
        "$(grep -c "looks wrong, left as it is: .*$fault" "$work/stored.err")"
done
check "Spanish as stored: no repair is said to be applied" 0 "$(grep -c 'repaired' "$work/stored.err")"
check "Spanish: the known repairs are named, once for each list" 2 \
    "$(grep -c 'spaRV1909eb 2.60 is a known module, repaired: --plain-headings' "$work/make-lists.log")"
check "Spanish repaired: no run-together words are left" 0 \
    "$(grep -c 'words run together' "$work/make-lists.log")"

# --- the examples of the README and the manual page work as written -------------------
examples() {
    grep -h '^quillon-listmaker ' "$source_dir/README.md"
    sed -n 's/^\.B \(quillon-listmaker .*\)/\1/p' "$source_dir/data/quillon-listmaker.1" | sed 's/\\-/-/g'
}
while read -r example; do
    command="${example%%#*}"
    command="${command//\~\//$work/example-}"
    # shellcheck disable=SC2086 # the example's words, as a shell would split them
    HOME="$work" "$tool" ${command#quillon-listmaker } 2>/dev/null
    check "example works: $command" 0 $?
done < <(examples)
check "the README and the manual page give examples for each Debian module" "KJV RV1909 WEB" \
    "$(examples | grep -o -- '--module [A-Z0-9]*' | cut -d' ' -f2 | sort -u | paste -sd' ')"

report
