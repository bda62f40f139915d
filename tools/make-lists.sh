#!/usr/bin/env bash
# Rebuilds the verse lists made from Bible modules and texts with listmaker.py: English
# and Spanish from Debian's sword-text-kjv and sword-text-sparv, Thai from the book
# files of the Thai New Buddhist Translation (a copy of https://github.com/pepa65/TNBT,
# given as the first argument) and French from the USFM files of the Louis Segond 1910
# (datasets/french_louis_segond_1910 of a copy of
# https://github.com/unfoldingWord/bt-servant-engine-data-loaders at commit cc7b460,
# given as the second argument). German comes from the lines of eBible.org's Luther 1912
# kept in tests/tools/fixtures/deu1912. A list whose source is not given is left as it is.
# The other lists were written by hand from published texts and are not touched.
# --only NAME (english, spanish, german, french, thai) makes that list alone.
set -euo pipefail
cd "$(dirname "$0")/.."
only=
if [ "${1:-}" = --only ]; then
    only=$2
    shift 2
fi
tnbt=${1:-}
segond=${2:-}
wanted() { [ -z "$only" ] || [ "$only" = "$1" ]; }
modules=/usr/share/sword/modules/texts/ztext
make_list() { tools/listmaker.py "$@"; }
# The selected verses as lists/NAME.txt and every verse as lists/NAME-full.txt.
make_both() { # name, title of each, then the options they share
    local name=$1 selected=$2 every=$3
    shift 3
    make_list "$@" --references tools/references.txt --title "$selected" -o "lists/$name.txt"
    make_list "$@" --all --title "$every" -o "lists/$name-full.txt"
}

kjv=(--module "$modules/engKJV2006eb" --booknames tools/booknames/english.txt
    --name "King James Version" --abbr KJV --language english
    --note "King James Version (Authorized Version), 1611, in the standard text of 1769."
    --note "Public domain (in the United Kingdom the Crown's letters patent still govern printing it)."
    --note "Text from the SWORD module engKJV2006eb 14.3 in Debian's sword-text-kjv package, made into this list by tools/listmaker.py.")
if wanted english; then
    make_both english-kjv "King James Version (1769): selected verses" \
        "King James Version (1769): every verse" "${kjv[@]}"
fi

# The tool knows this module and applies its repairs: tools/listmaking/known.py.
rv=(--module "$modules/spaRV1909eb"
    --booknames tools/booknames/spanish.txt --name "Reina-Valera 1909" --abbr RV1909
    --language spanish
    --note "Santa Biblia, versión de Casiodoro de Reina (1569) revisada por Cipriano de Valera (1602), revisión de 1909."
    --note "Dominio público."
    --note "Texto del módulo SWORD spaRV1909eb 2.60 del paquete sword-text-sparv de Debian, convertido en esta lista por tools/listmaker.py."
    --note "Se omiten los títulos de los Salmos y las notas que el módulo añade al final de catorce epístolas («Fué escrita de Corinto…»); los versículos llevan la numeración del texto de 1909 que sigue el módulo."
    --note "Se corrigen tres erratas del módulo (2 Crónicas 7:14, Hechos 1:8, Hebreos 12:2), anotadas en tools/corrections/spaRV1909eb.txt.")
if wanted spanish; then
    make_both spanish-rv1909 "Reina-Valera 1909: versículos escogidos" \
        "Reina-Valera 1909: todos los versículos" "${rv[@]}"
fi

if wanted german; then
    make_list --tsv tests/tools/fixtures/deu1912/verses.tsv --references tools/references-german.txt \
        --corrections tools/corrections/deu1912.txt --verse-splits tools/corrections/deu1912-splits.txt \
        --separator , --booknames tools/booknames/german.txt --name "Lutherbibel 1912" --abbr LUT1912 \
        --language german --title "Verse für jeden Tag — Lutherbibel 1912" \
        --note "Die Bibel nach der Übersetzung Martin Luthers, in der Revision von 1912." \
        --note "Der Text ist gemeinfrei." \
        --note "Text von eBible.org (deu1912) nach github.com/BibleNLP/ebible, corpus/deu-deu1912.txt, Commit 56b546a33bebc936c11dd0beba617fab7b7ab21d, von tools/listmaker.py in diese Liste gebracht; die Zeilen der Verse liegen in tests/tools/fixtures/deu1912." \
        --note "Verglichen mit einer zweiten Abschrift, dem OSIS-Text luth1912 von github.com/gratis-bible/bible (Commit 708525825a2eef161114ffb5cad3d0e112473e01): 322 Verse gleich, die übrigen verschieden nur in Überschriften, Fußnoten, Anführungszeichen und den berichtigten Druckfehlern, außer Jesaja 6,8 und 61,10 (»Herrn«, dort »HERRN«) und Jeremia 32,17 (»Ach Herr HERR«, dort »Ach Herr, HERR«), wo die Liste deu1912 folgt." \
        --note "Die Überschriften der Psalmen sind weggelassen; neun Druckfehler der Datei sind berichtigt (etwa »so wir er euch erhöhen«, Jakobus 4,10), drei davon nach der zweiten Abschrift, und Johannes 10,10 und 10,11 sind abgeteilt wie in der zweiten Abschrift: tools/corrections/deu1912.txt und deu1912-splits.txt." \
        --note "Die Stellen folgen der Zählung der Lutherbibel (bei den Psalmen und in Jesaja 9 und 64): tools/references-german.txt." \
        -o lists/german.txt
fi

if wanted french && [ -n "$segond" ]; then
    make_list --usfm "$segond" --references tools/references-french.txt \
        --corrections tools/corrections/fraLSG.txt --separator . \
        --booknames tools/booknames/french.txt --name "Louis Segond 1910" --abbr LSG \
        --language french --title "Versets pour chaque jour — Bible Louis Segond 1910" \
        --note "La Sainte Bible, traduction de Louis Segond, édition de 1910." \
        --note "Ce texte est dans le domaine public." \
        --note "Texte des fichiers USFM de la Segond 1910 (numérotation de la King James) de github.com/unfoldingWord/bt-servant-engine-data-loaders, dossier datasets/french_louis_segond_1910, commit cc7b460ed2d3ffdbe0f7ca1593e7db1ac86e1663, mis en liste par tools/listmaker.py." \
        --note "Chaque verset est celui de ce texte, graphie comprise (coeur, O Dieu); les titres des Psaumes et un trait isolé (Psaumes 46.11) sont omis, comme le notent tools/corrections/fraLSG.txt." \
        --note "Les références suivent la numérotation de la Bible Segond (pour les Psaumes et Ésaïe 9 et 64): tools/references-french.txt." \
        -o lists/french.txt
elif wanted french; then
    echo "make-lists: no Segond 1910 USFM folder given, lists/french.txt left as it is" >&2
fi
if ! wanted thai; then
    exit 0
fi
if [ -z "$tnbt" ]; then
    echo "make-lists: no TNBT folder given, lists/thai.txt left as it is" >&2
    exit 0
fi
make_list --tnbt "$tnbt" --references tools/references-thai.txt \
    --booknames tools/booknames/thai.txt --abbr TNBT --language thai \
    --name "พระคัมภีร์ ภาคพันธ์สัญญาใหม่ (ฉบับพุทธใหม่)" \
    --title "พระคัมภีร์ ภาคพันธ์สัญญาใหม่ (ฉบับพุทธใหม่) — Thai New Buddhist Translation: selected verses" \
    --note "ข้อพระคัมภีร์คัดมาจากพระคัมภีร์ ภาคพันธ์สัญญาใหม่ (ฉบับพุทธใหม่) แปลโดย บรรพต เวชกามา" \
    --note "Thai New Buddhist Translation (TNBT) of the New Testament by Banpote Wetchgama (บรรพต เวชกามา), 2014–2022." \
    --note "It is written for Thai Buddhist readers and uses Buddhist terms for some Christian ones, such as นิพพาน (nirvana) for eternal life and พระศรีอาริย์ for the Messiah." \
    --note "New Testament only: the translation has no Old Testament." \
    --note "Licence: Creative Commons Attribution-ShareAlike 4.0 (CC BY-SA 4.0), https://creativecommons.org/licenses/by-sa/4.0/ — this list is shared under the same licence." \
    --note "Text from the tx/*.tx files of https://github.com/pepa65/TNBT (January 2023), made into this list by tools/listmaker.py: each verse as the source has it, only its layout marks removed." \
    -o lists/thai.txt
