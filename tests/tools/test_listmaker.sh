#!/usr/bin/env bash
# Tests of tools/listmaker.py. The zText modules it reads are built here, in a
# temporary folder, from the few stored verses in tests/tools/fixtures, and the other
# texts are written here, so the test needs no installed Bible module.
set -u

source "$(dirname "$0")/listmaker_checks.sh"
fixtures="$source_dir/tests/tools/fixtures"
english_names="$source_dir/tools/booknames/english.txt"
spanish_names="$source_dir/tools/booknames/spanish.txt"

# Writes a zText module into folder $2 from a fixture of lines
# "testament TAB index slot TAB reference TAB markup". Every verse gets a block of
# its own; a KJV-versified index has 24115 slots for the Old Testament and 8246
# for the New, each slot 10 bytes: block (u32), offset (u32), size (u16).
build_module() { # fixture, folder, and the encoding of the stored text (UTF-8 unless given)
    python3 - "$1" "$2" "${3:-utf-8}" <<'EOF'
import struct, sys, zlib
from pathlib import Path
SLOTS = {"ot": 24115, "nt": 8246}
entries = {"ot": [], "nt": []}
for line in Path(sys.argv[1]).read_text(encoding="utf-8").splitlines():
    if line and not line.startswith("#"):
        testament, slot, _, markup = line.split("\t", 3)
        entries[testament].append((int(slot), markup.encode(sys.argv[3])))
folder = Path(sys.argv[2])
folder.mkdir(parents=True)
for testament, verses in entries.items():
    index = bytearray(10 * SLOTS[testament])
    blocks, packed = bytearray(), bytearray()
    for number, (slot, markup) in enumerate(verses):
        struct.pack_into("<IIH", index, 10 * slot, number, 0, len(markup))
        data = zlib.compress(markup)
        blocks += struct.pack("<III", len(packed), len(data), len(markup))
        packed += data
    (folder / f"{testament}.bzv").write_bytes(index)
    (folder / f"{testament}.bzs").write_bytes(blocks)
    (folder / f"{testament}.bzz").write_bytes(packed)
EOF
}

make_list() { # output, then listmaker options
    local output="$1"
    shift
    "$tool" --title "Test list" --name "Test Bible" --abbr TB --language english \
        --note "Test Bible, 1769, public domain." -o "$output" "$@"
}


build_module "$fixtures/english-module.txt" "$work/english"
build_module "$fixtures/spanish-module.txt" "$work/spanish"

# --- verses from a module, chosen by a file of references -------------------------
cat >"$work/references.txt" <<'EOF'
# comment lines and blank lines are skipped

John.3.16
Ps.23.1
Ps.23.2
Gen.1.1
EOF
make_list "$work/chosen.txt" --module "$work/english" --references "$work/references.txt" \
    --booknames "$english_names" 2>"$work/chosen.err"
check "chosen list is written" 0 $?
check "John 3:16 as the KJV has it" \
    "For God so loved the world, that he gave his only begotten Son, that whosoever believeth in him should not perish, but have everlasting life." \
    "$(verse_of "$work/chosen.txt" "John 3:16")"
check "Psalm 23:1 as the KJV has it, title dropped" \
    "The LORD is my shepherd; I shall not want." "$(verse_of "$work/chosen.txt" "Psalm 23:1")"
check "verses in the order of the references file" "John 3:16|Psalm 23:1|Genesis 1:1" \
    "$(awk -F'\t' 'NR > 1 && !/^[#;]/ { print $2 }' "$work/chosen.txt" | paste -sd'|')"
check "a verse the module lacks is left out and named" 1 "$(grep -c 'left out: Ps.23.2$' "$work/chosen.err")"
check "header: title, directives, note" \
    "Test list|#name	Test Bible|#abbr	TB|#language	english|; Test Bible, 1769, public domain." \
    "$(head -5 "$work/chosen.txt" | paste -sd'|')"

# --- markup stripping, one kind of markup a row: reference | expected text --------
make_list "$work/all.txt" --module "$work/english" --all --booknames "$english_names" 2>/dev/null
while IFS='|' read -r sign expected; do
    check "markup: $sign" "$expected" "$(verse_of "$work/all.txt" "$sign")"
done <<'EOF'
Genesis 1:1|In the beginning God created the heaven and the earth.
Genesis 1:2|And the earth was without form, and was void & dark.
Genesis 1:3|And God said, Let there be light: and there was light.
Exodus 6:3|And I appeared unto Abraham, unto Isaac, and unto Jacob, by the name of God Almighty, but by my name JEHOVAH was I not known to them.
Exodus 17:16|For he said, Because the LORD hath sworn that the LORD will have war with Amalek from generation to generation.
Obadiah 1:1|The vision of Obadiah.
Malachi 4:6|And he shall turn the heart of the fathers to the children, and the heart of the children to their fathers, lest I come and smite the earth with a curse.
Matthew 1:1|Blessed are the meek: for they shall inherit the earth.
Revelation 22:21|The grace of our Lord Jesus Christ be with you all. Amen.
EOF
check "--all: every verse the module has, in Bible order" \
    "Genesis 1:1|Genesis 1:2|Genesis 1:3|Exodus 6:3|Exodus 17:16|Psalm 23:1|Obadiah 1:1|Malachi 4:6|Matthew 1:1|John 3:16|Revelation 22:21" \
    "$(awk -F'\t' 'NR > 1 && !/^[#;]/ { print $2 }' "$work/all.txt" | paste -sd'|')"
check "no markup left in any verse" 0 "$(grep -c '[<>\\]\|&amp;\|¶' "$work/all.txt")"

# --- a plain TSV instead of a module ---------------------------------------------
printf '%s\n' '# reference TAB text' \
    "John.3.16	For God so loved the world,   that he gave his only begotten Son, that whosoever believeth in him should not perish, but have everlasting life." \
    "Ps.23.1	The LORD is my shepherd; I shall not want." >"$work/verses.tsv"
make_list "$work/tsv.txt" --tsv "$work/verses.tsv" --references "$work/references.txt" \
    --booknames "$english_names" 2>/dev/null
check "TSV: John 3:16, spaces normalised" \
    "$(verse_of "$work/chosen.txt" "John 3:16")" "$(verse_of "$work/tsv.txt" "John 3:16")"
check "TSV: Psalm 23:1" "The LORD is my shepherd; I shall not want." "$(verse_of "$work/tsv.txt" "Psalm 23:1")"

# --- a module that keeps headings as text and loses spaces around additions -------
"$tool" --module "$work/spanish" --all --booknames "$spanish_names" --title "Prueba" \
    --name "Prueba" --abbr P --language spanish --note "Prueba, dominio público." \
    --plain-headings --respace-additions -o "$work/spanish.txt" 2>/dev/null
while IFS='|' read -r sign expected; do
    check "plain headings and additions: $sign" "$expected" "$(verse_of "$work/spanish.txt" "$sign")"
done <<'EOF'
Salmos 23:1|Jehová es mi pastor; nada me faltará.
Salmos 119:105|Lámpara es á mis pies tu palabra, y lumbrera á mi camino.
Génesis 7:1|Y Jehová dijo á Noé: Entra tú y toda tu casa en el arca; porque á ti he visto justo delante de mí en esta generación.
Éxodo 6:2|Habló todavía Dios á Moisés, y díjole: Yo soy JEHOVÁ;
Génesis 19:12|Y dijeron los varones á Lot: ¿Tienes aquí alguno más? Yernos, y tus hijos y tus hijas, y todo lo que tienes en la ciudad, sácalo de este lugar:
EOF
check "an added pronoun before a verb keeps its spaces" 1 \
    "$(verse_of "$work/spanish.txt" "Salmos 48:8" | grep -c '^Como lo oímos, así')"
"$tool" --module "$work/spanish" --all --booknames "$spanish_names" --title "Prueba" \
    --name "Prueba" --abbr P --language spanish --note "Prueba, dominio público." \
    -o "$work/spanish-as-stored.txt" 2>/dev/null
check "without the options the text stays as stored" "Salmo de David. JEHOVÁ es mi pastor; nada me faltará." \
    "$(verse_of "$work/spanish-as-stored.txt" "Salmos 23:1")"

# --- corrections and verses stored together, each named in a small file -----------
printf '%s\n' '# reference TAB wrong TAB right TAB reason' \
    "John.3.16	only begotten Son	Son	a test correction" \
    "Rev.22.21	 Amen.		a test removal" >"$work/corrections.txt"
printf '%s\n' '# slot TAB verse stored in it TAB its first words' \
    "Mal.4.6	Mal.4.7	lest I come" >"$work/splits.txt"
make_list "$work/repaired.txt" --module "$work/english" --all --booknames "$english_names" \
    --corrections "$work/corrections.txt" --verse-splits "$work/splits.txt" 2>"$work/repaired.err"
while IFS='|' read -r sign expected; do
    check "repaired: $sign" "$expected" "$(verse_of "$work/repaired.txt" "$sign")"
done <<'EOF'
John 3:16|For God so loved the world, that he gave his Son, that whosoever believeth in him should not perish, but have everlasting life.
Revelation 22:21|The grace of our Lord Jesus Christ be with you all.
Malachi 4:6|And he shall turn the heart of the fathers to the children, and the heart of the children to their fathers,
Malachi 4:7|lest I come and smite the earth with a curse.
EOF
check "each correction is named with its reason" 2 \
    "$(grep -c "a test correction\|a test removal" "$work/repaired.err")"
make_list "$work/repaired-chosen.txt" --module "$work/english" --references "$work/references.txt" \
    --booknames "$english_names" --corrections "$work/corrections.txt" 2>/dev/null
check "a correction applies to chosen verses too" \
    "$(verse_of "$work/repaired.txt" "John 3:16")" "$(verse_of "$work/repaired-chosen.txt" "John 3:16")"
# A text whose lines end a sentence before or after its verses: line 2 ends verse 1, and
# line 3 holds verses 2 and 3.
printf '%s\n' 'Jude.1.1	First verse, its first sentence.' 'Jude.1.2	Its second sentence.' \
    'Jude.1.3	Second verse whole. Third verse whole.' >"$work/divided.tsv"
printf '%s\n' 'Jude.1.3	Jude.1.2	Second verse' 'Jude.1.3	Jude.1.3	Third verse' >"$work/divided-splits.txt"
make_list "$work/divided.txt" --tsv "$work/divided.tsv" --all --booknames "$english_names" \
    --verse-splits "$work/divided-splits.txt" 2>"$work/divided.err"
check "lines divided otherwise: each verse as the splits say" \
    "First verse, its first sentence. Its second sentence.|Second verse whole.|Third verse whole." \
    "$(for verse in 1 2 3; do verse_of "$work/divided.txt" "Jude 1:$verse"; done | paste -sd'|')"
check "lines divided otherwise: no verse of them is said to be missing" 0 \
    "$(grep -cE 'left out:.* Jude\.1\.[123]( |$)' "$work/divided.err")"
printf 'Jude.1.1\nJude.1.2\n' >"$work/divided-refs.txt"
make_list "$work/divided-chosen.txt" --tsv "$work/divided.tsv" --references "$work/divided-refs.txt" \
    --booknames "$english_names" --verse-splits "$work/divided-splits.txt" 2>/dev/null
check "lines divided otherwise: chosen verses read the same" \
    "$(grep -v '^[#;]' "$work/divided.txt" | sed -n 2,3p)" \
    "$(grep -v '^[#;]' "$work/divided-chosen.txt" | tail -n +2)"

# --- the book files of the Thai New Buddhist Translation ----------------------------
# Two chapters of one book: headings ("_"), an indented line (".") that goes on with a
# verse, another that starts one, a number that is no verse number (","), a verse number
# right after a closing quote, and one verse misnumbered between two right ones.
mkdir -p "$work/tnbt/tx"
cat >"$work/tnbt/tx/2TH.tx" <<'EOF'
53 TNBT
2 เธสะโลนิกา
Thai New Buddhist Translation, บรรพต เวชกามา <author@example.org> +66 [CC BY-SA 4.0]
1
_คำทักทาย
1 เปาโล สิลวานัส และทิโมธี 2 “ขอพระคุณจงมีแก่ท่าน”3 พี่น้องทั้งหลาย
.บรรทัดที่หนึ่ง
.4 บรรทัดที่สอง มี ,144000 คน
5 ข้อห้า 5 ข้อหก 7 ข้อเจ็ด
2
_อีกหัวข้อ
1 บทที่สอง ข้อหนึ่ง
2 บทที่สอง ข้อสอง
EOF
"$tool" --tnbt "$work/tnbt" --all -o "$work/tnbt.txt" 2>"$work/tnbt.err"
check "TNBT list is written" 0 $?
while IFS='|' read -r sign expected; do
    check "TNBT: $sign" "$expected" "$(verse_of "$work/tnbt.txt" "$sign")"
done <<'EOF'
2 เธสะโลนิกา 1:1|เปาโล สิลวานัส และทิโมธี
2 เธสะโลนิกา 1:2|“ขอพระคุณจงมีแก่ท่าน”
2 เธสะโลนิกา 1:3|พี่น้องทั้งหลาย บรรทัดที่หนึ่ง
2 เธสะโลนิกา 1:4|บรรทัดที่สอง มี 144000 คน
2 เธสะโลนิกา 1:6|ข้อหก
2 เธสะโลนิกา 2:2|บทที่สอง ข้อสอง
EOF
check "TNBT: verses in order, headings left out" "1:1|1:2|1:3|1:4|1:5|1:6|1:7|2:1|2:2" \
    "$(awk -F'\t' 'NR > 1 && !/^[#;]/ { sub(/.* /, "", $2); print $2 }' "$work/tnbt.txt" | paste -sd'|')"
check "TNBT: the misnumbered verse is named" 1 \
    "$(grep -c 'numbered 5 between 5 and 7, read as 6' "$work/tnbt.err")"
check "TNBT: name, abbreviation and language from the header" \
    "#name	Thai New Buddhist Translation|#abbr	TNBT|#language	thai" \
    "$(sed -n 2,4p "$work/tnbt.txt" | paste -sd'|')"
check "TNBT: the book's missing chapter is reported" 1 "$(grep -c 'left out: .* 2Thess.3.1 ' "$work/tnbt.err")"

# --- USFM book files: headings, notes and word marks left out -----------------------
# Made-up words, one piece of markup each: a section heading, a chapter's title line, a
# footnote, words with Strong's numbers, a poetry line that goes on with the verse.
mkdir -p "$work/usfm"
cat >"$work/usfm/65-3JN.usfm" <<'EOF'
\id 3JN test book
\h Third test
\mt1 THIRD TEST
\c 1
\s1 A heading over the verse
\p
\v 1 Plain \w words|strong="G1"\w* of verse\f + \fr 1.1 \ft a note\f* one.
\v 2 Verse two begins
\q1 and goes on \add here\add*.
\s5
\v 3 l'\w abîme|strong="H8415"\w*, said verse three.
EOF
"$tool" --usfm "$work/usfm" --all -o "$work/usfm.txt" --title T --name T --abbr T --language english 2>/dev/null
check "USFM list is written" 0 $?
while IFS='|' read -r sign expected; do
    check "USFM: $sign" "$expected" "$(verse_of "$work/usfm.txt" "$sign")"
done <<'EOF'
3 John 1:1|Plain words of verse one.
3 John 1:2|Verse two begins and goes on here.
3 John 1:3|l'abîme, said verse three.
EOF
printf '\\id XYZ\n\\c 1\n\\v 1 Words.\n' >"$work/usfm/99-XYZ.usfm"
"$tool" --usfm "$work/usfm" --all -o "$work/usfm2.txt" 2>"$work/usfm.err"
check "USFM: a file without one of the 66 books is refused" "1 1" "$? $(grep -c 'no .id line' "$work/usfm.err")"

# --- the French list: every verse from the Segond 1910 ---------------------------------
# fixtures/lsg1910 holds, unchanged, the \id line and the lines of each of the list's verses
# of the USFM files of github.com/unfoldingWord/bt-servant-engine-data-loaders,
# datasets/french_louis_segond_1910 (commit cc7b460ed2d3ffdbe0f7ca1593e7db1ac86e1663);
# SHA256SUMS there gives the digests of the whole files they were taken from.
"$tool" --usfm "$fixtures/lsg1910" --references "$source_dir/tools/references-french.txt" \
    --corrections "$source_dir/tools/corrections/fraLSG.txt" --separator . \
    --booknames "$source_dir/tools/booknames/french.txt" --title T --name T --abbr LSG \
    --language french -o "$work/lsg.txt" 2>/dev/null
check "french.txt: every verse and reference as the Segond 1910 source gives them" \
    "$(grep -v '^[#;]' "$source_dir/lists/french.txt" | tail -n +2)" \
    "$(grep -v '^[#;]' "$work/lsg.txt" | tail -n +2)"
check "french.txt: the Psalms in the Segond's numbering, without the titles the source joins" \
    "0 0 1" "$(grep -cF 'Cantique de David' "$work/lsg.txt") $(grep -c chantres "$work/lsg.txt") \
$(verse_of "$work/lsg.txt" 'Psaumes 8.2' | grep -c '^Éternel, notre Seigneur')"
printf 'Ps.23.1\tPs.23.1\nPs.8.1\tPs.8.2\nPs.9.1\tPs.8.2\n' >"$work/twice.txt"
"$tool" --usfm "$fixtures/lsg1910" --references "$work/twice.txt" --title T --name T --abbr A \
    --language french -o "$work/twice-list.txt" 2>"$work/twice.err"
check "two references shown as one verse are refused" "1 1" \
    "$? $(grep -c 'Ps.8.2: the same verse twice' "$work/twice.err")"

# --- the German list: made from the lines of the Luther 1912 kept in the tree ------------
# fixtures/deu1912/verses.tsv holds, unchanged, the lines of eBible.org's deu1912 text
# (github.com/BibleNLP/ebible, corpus/deu-deu1912.txt) that the list is made from; the
# repairs are named in tools/corrections/deu1912*.txt.
tree="$work/tree"
mkdir -p "$tree/lists" "$tree/tests/tools/fixtures"
cp -r "$source_dir/tools" "$tree/"
cp -r "$fixtures/deu1912" "$tree/tests/tools/fixtures/"
bash "$tree/tools/make-lists.sh" --only german 2>"$work/german.err"
check "german.txt: make-lists.sh makes it from the deu1912 lines and the named repairs alone" \
    "0 same" "$? $(cmp -s "$tree/lists/german.txt" "$source_dir/lists/german.txt" && echo same)"
check "german.txt: every repair is named with its reason" \
    "$(grep -c '	' "$source_dir/tools/corrections/deu1912.txt")" "$(grep -c "^listmaker: .* -> " "$work/german.err")"
unused_lines=$(grep -v '^#' "$fixtures/deu1912/verses.tsv" | cut -f1 | grep -vxFf <(
    grep -v '^#' "$source_dir/tools/references-german.txt"
    grep -v '^#' "$source_dir/tools/corrections/deu1912-splits.txt" | cut -f1))
check "german.txt: the fixture holds only lines the list is made from" "" "$unused_lines"
check "german.txt: the psalm titles the source joins are not in the list" 0 \
    "$(grep -cE '^(Ein|Eine) (Psalm|Lied|Unterweisung)' "$source_dir/lists/german.txt")"
# The second copy reads as the list, its psalm titles, footnotes and quotation marks aside,
# except where the list mends a typo both copies share or keeps deu1912's reading
# (Jesaja 6,8 and 61,10, Jeremia 32,17; tools/README.md).
departures=$(python3 - "$fixtures/deu1912/luth1912.tsv" "$source_dir/lists/german.txt" <<'EOF'
import re, sys
def rows(path):
    return [line.split("\t") for line in open(path, encoding="utf-8").read().splitlines()
            if "\t" in line and line[0] not in "#;"]
def plain(text):
    return re.sub(r"\s*<note>.*?</note>", "", text).replace("“", '"').replace("”", '"')
title = re.compile(r"(Ein|Eine) (Psalm|Lied|Unterweisung)")
for (reference, theirs), (ours, _) in zip(rows(sys.argv[1]), rows(sys.argv[2])):
    theirs, ours = plain(theirs), plain(ours)
    if theirs != ours and not (title.match(theirs) and theirs.endswith(" " + ours)):
        print(reference)
EOF
)
shared_typos=$(grep 'denselben Fehler$' "$source_dir/tools/corrections/deu1912.txt" | cut -f1)
check "german.txt: the second copy differs only where the list names why" \
    "$(printf '%s\n' $shared_typos Isa.6.8 Isa.61.10 Jer.32.17 | sort | paste -sd' ')" \
    "$(sort <<<"$departures" | paste -sd' ')"
bash "$tree/tools/make-lists.sh" --only french "" "$fixtures/lsg1910" 2>/dev/null
check "french.txt: make-lists.sh makes it from the Segond 1910 lines kept in the tree" \
    "0 same" "$? $(cmp -s "$tree/lists/french.txt" "$source_dir/lists/french.txt" && echo same)"

# --- an installed module found by its name in ~/.sword -------------------------------
library="$work/home/.sword"
build_module "$fixtures/english-module.txt" "$library/modules/texts/ztext/testkjv"
mkdir -p "$library/mods.d"
write_conf() { # the versification
    printf '%s\n' '[TestKJV]' 'DataPath=./modules/texts/ztext/testkjv/' 'ModDrv=zText' \
        'Encoding=UTF-8' 'CompressType=ZIP' 'BlockType=BOOK' 'SourceType=OSIS' 'Lang=en' \
        'GlobalOptionFilter=OSISStrongs' 'Description=Test King James' 'Abbreviation=TKJV' \
        'Version=1.0' 'DistributionLicense=Public Domain' \
        "Versification=$1" >"$library/mods.d/testkjv.conf"
}
by_name() { HOME="$work/home" "$tool" "$@"; }
write_conf KJV
by_name --module testkjv --references -o "$work/named.txt" 2>"$work/named.err"
check "found by name: the verse from the module" "$(verse_of "$work/chosen.txt" "John 3:16")" \
    "$(verse_of "$work/named.txt" "John 3:16")"
check "found by name: name, abbreviation and language from its .conf" \
    "#name	Test King James|#abbr	TKJV|#language	english" "$(sed -n 2,4p "$work/named.txt" | paste -sd'|')"
check "found by name: the notes name the module" 1 \
    "$(grep -c '^; Made by quillon-listmaker from the SWORD module TestKJV 1.0.$' "$work/named.txt")"
check "--references alone takes the selection the shipped lists use" 1 \
    "$(grep -c 'left out: Gen.1.31 ' "$work/named.err")"
by_name --module tkjv --all -o "$work/by-abbreviation.txt" 2>/dev/null
check "found by its abbreviation" "$(verse_of "$work/all.txt" "John 3:16")" \
    "$(verse_of "$work/by-abbreviation.txt" "John 3:16")"
by_name --module "$library/modules/texts/ztext/testkjv" --all -o "$work/by-folder.txt" 2>/dev/null
check "a module's folder in a library is described by its .conf" "#abbr	TKJV" \
    "$(sed -n 3p "$work/by-folder.txt")"
by_name --module nosuchbible --all -o "$work/none.txt" 2>"$work/none.err"
check "an unknown name is refused, naming the installed modules" "1 1" \
    "$? $(grep -c "no Bible module 'nosuchbible'.*TestKJV" "$work/none.err")"
sed -i "s/^Description=.*/Description=Test\x1aKing\x01James/; s/^Abbreviation=.*/Abbreviation=T\tKJV/" \
    "$library/mods.d/testkjv.conf"
by_name --module testkjv --references -o "$work/control.txt" 2>/dev/null
check "control bytes of a .conf reach the list as spaces, never as an end of file" \
    "0|#name	Test King James|#abbr	T KJV" \
    "$(grep -c $'\x1a' "$work/control.txt")|$(sed -n 2,3p "$work/control.txt" | paste -sd'|')"
write_conf NRSV
by_name --module testkjv --all -o "$work/nrsv.txt" 2>"$work/nrsv.err"
check "a module in another versification is read in it" "0 0" \
    "$? $(grep -c 'not supported' "$work/nrsv.err")"

# --- faulty input gets one line naming the file and the problem, and exit status 1 --
one_line_refusal() { # name, then the command
    local name="$1"
    shift
    "$@" >/dev/null 2>"$work/faulty.err"
    local status=$?
    check "one line for $name" "1 1 0" \
        "$status $(wc -l <"$work/faulty.err") $(grep -c Traceback "$work/faulty.err")"
}
for lang in '**x' '/abs'; do
    write_conf KJV
    sed -i "s|^Lang=.*|Lang=$lang|" "$library/mods.d/testkjv.conf"
    one_line_refusal "a .conf with Lang=$lang" by_name --module testkjv --all -o "$work/lang.txt"
done
write_conf KJV
printf 'DataPath=./modules/\0texts/\n' >>"$library/mods.d/testkjv.conf"
sed -i '/^DataPath=.\/modules\/texts\/ztext/d' "$library/mods.d/testkjv.conf"
one_line_refusal "a NUL in DataPath" by_name --module testkjv --all -o "$work/nul.txt"
write_conf KJV
mkdir -p "$work/blank-tnbt/tx"
printf '\n2 เธสะโลนิกา\nThai New Buddhist Translation, บรรพต เวชกามา <a@example.org> [CC BY-SA 4.0]\n1\n1 ข้อหนึ่ง\n' \
    >"$work/blank-tnbt/tx/2TH.tx"
one_line_refusal "a TNBT book whose first header line is blank" \
    "$tool" --tnbt "$work/blank-tnbt" --all -o "$work/blank.txt"
one_line_refusal "a file name with a NUL" "$tool" --tsv $'verses\x01.tsv' --all -o "$work/x.txt"
one_line_refusal "an output folder that does not exist" \
    "$tool" --tsv "$work/verses.tsv" --all -o "$work/no/such/folder/list.txt"

# --- a module whose text is stored in Latin-1 ----------------------------------------
printf 'nt\t3068\tJohn.3.16\tUn texte accentué, <w lemma="strong:G1">mot</w>.\n' >"$work/latin1.txt"
build_module "$work/latin1.txt" "$library/modules/texts/ztext/latin1" latin-1
printf '%s\n' '[Latin1]' 'DataPath=./modules/texts/ztext/latin1/' 'ModDrv=zText' \
    'Encoding=Latin-1' 'CompressType=ZIP' \
    'BlockType=BOOK' 'SourceType=OSIS' 'GlobalOptionFilter=OSISStrongs' 'Lang=fr' \
    'Description=Latin-1 test' >"$library/mods.d/latin1.conf"
by_name --module Latin1 --references -o "$work/latin1-list.txt" 2>/dev/null
check "a Latin-1 module's text reaches the list as UTF-8" "Un texte accentué, mot." \
    "$(verse_of "$work/latin1-list.txt" "Jean 3:16")"

# --- input that would make a broken list is refused, naming the cause -------------
refused() { # name, expected message part, then listmaker options
    local name="$1" message="$2"
    shift 2
    make_list "$work/refused.txt" "$@" 2>"$work/refused.err"
    local status=$?
    check "refused: $name" "1 1" "$status $(grep -c -- "$message" "$work/refused.err")"
}
printf 'John.3.16\nJohn.3.16\n' >"$work/twice.txt"
printf 'John.3.99\n' >"$work/no-such-verse.txt"
printf 'Ps.23.1\t# not a verse\n' >"$work/hash.tsv"
refused "the same verse twice" "the same verse twice" \
    --module "$work/english" --references "$work/twice.txt" --booknames "$english_names"
refused "a verse that does not exist" "no such verse: John.3.99" \
    --module "$work/english" --references "$work/no-such-verse.txt" --booknames "$english_names"
refused "a verse the reader would take for a directive" "directive or a note" \
    --tsv "$work/hash.tsv" --all --booknames "$english_names"
refused "a note too short to be read" "too short" \
    --module "$work/english" --all --booknames "$english_names" --note "PD"
head -3 "$english_names" >"$work/three-books.txt"
refused "a book name table without all 66 books" "no name for Num" \
    --module "$work/english" --all --booknames "$work/three-books.txt"
refused "a folder without a module" "no zText module" \
    --module "$work" --all --booknames "$english_names"
printf 'John.3.16\tonly begotten daughter\tSon\ta test correction\n' >"$work/stale-correction.txt"
refused "a correction that no longer applies" "correction of 'only begotten daughter' does not apply" \
    --module "$work/english" --all --booknames "$english_names" \
    --corrections "$work/stale-correction.txt"
printf 'Mal.4.6\tMal.4.7\tlest we come\n' >"$work/stale-split.txt"
refused "a verse split whose first words are not there" "no 'lest we come' to open Mal.4.7" \
    --module "$work/english" --all --booknames "$english_names" --verse-splits "$work/stale-split.txt"

report
