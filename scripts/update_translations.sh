#!/usr/bin/env bash
# Brings the translation catalogues in line with the interface texts of the code: new
# texts are added as unfinished entries, texts no longer in the code are dropped, and the
# translations already made are kept. Run it after adding or changing an interface text,
# then translate the new entries in every catalogue. The 13 languages other than English
# hold every text; the English catalogue holds only the counted texts ("%n ..."), whose
# singular form it gives.
#
#   scripts/update_translations.sh            update resources/translations/
#   scripts/update_translations.sh DIR        write the catalogues into DIR instead (DIR is
#                                             filled with copies of the current ones first)
set -euo pipefail
cd "$(dirname "$0")/.."

lupdate="${LUPDATE:-}"
if [ -z "$lupdate" ]; then
  if [ -x /usr/lib/qt6/bin/lupdate ]; then lupdate=/usr/lib/qt6/bin/lupdate; else lupdate=lupdate; fi
fi

out="resources/translations"
codes=(it fr de pt_BR es es_419 ja ru tr zh_CN ko sv id)
if [ $# -ge 1 ]; then
  out="$1"
  mkdir -p "$out"
  for code in en "${codes[@]}"; do
    cp "resources/translations/tarvello_$code.ts" "$out"/
  done
fi

# lupdate's guesses (copying the translation of an equal or similar text elsewhere) are
# left out: a catalogue changes only where the code did.
options=(-silent -locations none -no-obsolete -no-ui-lines
         -disable-heuristic sametext -disable-heuristic similartext -disable-heuristic number
         -source-language en -extensions cpp,h)
for code in "${codes[@]}"; do
  "$lupdate" "${options[@]}" -target-language "$code" src -ts "$out/tarvello_$code.ts"
done
"$lupdate" "${options[@]}" -pluralonly -target-language en src -ts "$out/tarvello_en.ts"
