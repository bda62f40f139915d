#!/usr/bin/env bash
# Rebuilds the verse lists made from Bible modules and texts with listmaker.py: English
# and Spanish from Debian's sword-text-kjv and sword-text-sparv, and Thai from the book
# files of the Thai New Buddhist Translation (a copy of https://github.com/pepa65/TNBT,
# given as the first argument; without it the Thai list is left as it is).
# The other lists were written by hand from published texts and are not touched.
set -euo pipefail
cd "$(dirname "$0")/.."
tnbt=${1:-}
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
make_both english-kjv "King James Version (1769): selected verses" \
    "King James Version (1769): every verse" "${kjv[@]}"

# The tool knows this module and applies its repairs: tools/listmaking/known.py.
rv=(--module "$modules/spaRV1909eb"
    --booknames tools/booknames/spanish.txt --name "Reina-Valera 1909" --abbr RV1909
    --language spanish
    --note "Santa Biblia, versión de Casiodoro de Reina (1569) revisada por Cipriano de Valera (1602), revisión de 1909."
    --note "Dominio público."
    --note "Texto del módulo SWORD spaRV1909eb 2.60 del paquete sword-text-sparv de Debian, convertido en esta lista por tools/listmaker.py."
    --note "Se omiten los títulos de los Salmos y las notas que el módulo añade al final de catorce epístolas («Fué escrita de Corinto…»); los versículos llevan la numeración del texto de 1909 que sigue el módulo."
    --note "Se corrigen tres erratas del módulo (2 Crónicas 7:14, Hechos 1:8, Hebreos 12:2), anotadas en tools/corrections/spaRV1909eb.txt.")
make_both spanish-rv1909 "Reina-Valera 1909: versículos escogidos" \
    "Reina-Valera 1909: todos los versículos" "${rv[@]}"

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
