#!/usr/bin/env bash
# The manual pages and the bash completion as a person meets them: `man` shows every command
# of `qvr --help` without a warning, and completing in bash offers every command, each
# command's options and answers, and only the league files of the kind each command opens.
# Usage: docs_test.sh FOLDER-OF-THE-MADE-PAGES QVR
set -u
docs=$1
qvr=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
passed=0
failed=0
check() {  # check DESCRIPTION WANTED GOT
  if [ "$2" = "$3" ]; then passed=$((passed + 1)); else failed=$((failed + 1)); printf 'FAIL: %s\n  wanted: %s\n  got:    %s\n' "$1" "$2" "$3"; fi
}

# The commands and each command's options, as qvr itself lists them.
commands=$("$qvr" --help | sed -n '/^Subcommands:/,/^$/p' | awk 'NR > 1 && NF { print $1 }')
[ -n "$commands" ] || { echo "FAIL: qvr --help lists no command"; exit 1; }
options_of() { "$qvr" $1 --help | grep -oE '^  (-[a-z],)?--[a-z-]+' | sed 's/.*,//; s/^ *//' | grep -vx -- '--help' | sort -u; }

for page in qvr.1 qvrstuff.1; do
  warnings=$(groff -man -Tutf8 -ww -z "$docs/$page" 2>&1)
  check "$page renders without a warning" "" "$warnings"
done
mkdir "$dir/pages"
MANWIDTH=200 man -l "$docs/qvr.1.gz" 2>/dev/null >"$dir/pages/qvr.txt"
for command in $commands; do
  check "man qvr shows qvr $command" 1 "$(grep -cE "^ +qvr $command( |$)" "$dir/pages/qvr.txt" | sed 's/^[1-9][0-9]*$/1/')"
done
# The commands section as man shows it: each group under one heading, the journal's commands
# together with an optional league, and every description saying a thing once.
sed -n '/^COMMANDS/,/^SCRIPTS/p' "$dir/pages/qvr.txt" >"$dir/pages/commands.txt"
check "each heading of the commands stands once" "" \
  "$(grep -E '^   [A-Z]' "$dir/pages/commands.txt" | sort | uniq -d)"
check "the headings of the commands, in the window's order, then the rest" \
  "Outputs|Roster Operations|DRS Operations (Database)|History of the League|The League's Year|Beyond the buttons|" \
  "$(grep -E '^   [A-Z]' "$dir/pages/commands.txt" | sed 's/^ *//' | tr '\n' '|')"
for command in history undo redo; do
  check "the league of qvr $command may be left out" 1 \
    "$(grep -cE "^ +qvr $command \[FILE\|DIR\]( |$)" "$dir/pages/commands.txt")"
done
check "redo follows undo, under the History page" "History of the League|qvr history|qvr undo|qvr redo|qvr archive|" \
  "$(sed -n '/^   History of the League/,/^   The League/p' "$dir/pages/commands.txt" | grep -oE '^   History of the League|^       qvr [a-z-]+' | sed 's/^ *//' | tr '\n' '|')"
# A description whose second sentence says its first again ("Bring back what the last undo took
# back. Brings back what the last undo took back, ..."): man folds each into lines of its own.
repeated=$(awk '
  function rest(sentence) { sub(/^ *[^ ]+ +/, "", sentence); return tolower(sentence) }
  function said(   n, parts) {
    n = split(text, parts, /\. +/)
    if (n > 1 && rest(parts[1]) != "" && index(rest(parts[2]), rest(parts[1])) == 1) print name ": " parts[1]
    text = ""
  }
  /^       qvr / { said(); name = $2; next }
  /^              [^ -]/ { sub(/^ +/, ""); text = text " " $0; next }
  END { said() }' "$dir/pages/commands.txt")
check "no command's description says its first sentence again" "" "$repeated"
check "the archive's messages say Season once" "Season 9 is kept in" \
  "$(cd "$dir" && "$qvr" sample-league season >/dev/null 2>&1 && "$qvr" archive season/league.ros --season 'Season 9' 2>/dev/null | grep -o 'Season 9 is kept in' | sed -n 1p)"
check "nor the refusal of keeping it twice" "Season 9 is kept already." \
  "$(cd "$dir" && "$qvr" archive season/league.ros --season 'Season 9' 2>&1 | tail -n 1)"
check "a label that is a year is a season" "Season 2026 is kept in" \
  "$(cd "$dir" && "$qvr" archive season/league.ros --season 2026 2>/dev/null | grep -o 'Season 2026 is kept in')"

# The user's guide: the keys for every page the tool bar has, and Linux's line ends here.
pages=$(grep -cE '^[A-Z].*: the [A-Za-z-]+ page, Ctrl\+[0-9]$' "$docs/readme.txt")
check "the guide names the keys of all $pages pages" 1 \
  "$(grep -c "Ctrl+1 to Ctrl+$pages show the pages" "$docs/readme.txt")"
check "the guide installed on Linux has Linux's line ends" 0 "$(grep -c $'\r' "$docs/readme.txt")"
check "the Windows guide is the same text with CR LF" yes \
  "$(sed 's/$/\r/' "$docs/readme.txt" | cmp -s - "$docs/windows/readme.txt" && echo yes || echo no)"

# Completion: the words typed, the last one being completed.
complete_words() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _qvr
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}
# shellcheck source=/dev/null
source "$docs/qvr.bash-completion"

check "every command is offered" "$(printf '%s\n' $commands | sort | tr '\n' ' ' | sed 's/ $//')" \
  "$(complete_words qvr '')"
for command in $commands; do
  [ "$command" = preview ] && continue  # its options are those of the command it previews
  wanted=$(options_of "$command" | tr '\n' ' ')
  own=(-e --help -e --no-wait -e --no-journal -e --quiet)
  got=$(complete_words qvr "$command" x.ros -- | tr ' ' '\n' | grep -vx "${own[@]}" | sort -u | tr '\n' ' ')
  [ "$command" = skills ] && got=$(complete_words qvr skills x.drs mod -- | tr ' ' '\n' | grep -vx "${own[@]}" -e --skill -e --by | sort -u | tr '\n' ' ')
  check "qvr $command --<TAB> offers its options" "$wanted" "$got"
done
# qvr's own flags may follow any command, and are offered there: all of them.
for command in zero-hits history; do
  check "qvr $command --<TAB> offers qvr's own flags" "--help --no-journal --no-wait --quiet" \
    "$(complete_words qvr "$command" x.ros -- | tr ' ' '\n' | grep -x -e --help -e --no-wait -e --no-journal -e --quiet | sort | tr '\n' ' ' | sed 's/ $//')"
done

mkdir "$dir/files"
cd "$dir/files" || exit 1
mkdir -p league 'My League' .qvrstuff/changes
touch league.ros Other.DRS league.tms notes.txt season.qvr
check "an option's answers" "cancel down up" "$(complete_words qvr contract-age league.ros --age '')"
check "an answer after =" "--age=down" "$(complete_words qvr contract-age league.ros --age=d)"
check "a pass of skills" "fix mod mod-all" "$(complete_words qvr skills Other.DRS '')"
check "a pass's options" "--skill" "$(complete_words qvr skills Other.DRS mod --sk)"
check "a roster command offers rosters and folders" "My League league league.ros" "$(complete_words qvr zero-hits '')"
check "a database command offers databases and folders" "My League Other.DRS league" "$(complete_words qvr remove-used '')"
check "both files of a merge are databases" "My League Other.DRS league" "$(complete_words qvr merge Other.DRS '')"
check "show offers every league file" "My League Other.DRS league league.ros league.tms" "$(complete_words qvr show '')"
check "after the option's value, the file" "My League league league.ros" "$(complete_words qvr retire --games 82 '')"
check "sample-league offers folders" "My League league" "$(complete_words qvr sample-league '')"
check "run offers any file" "My League Other.DRS league league.ros league.tms notes.txt season.qvr" \
  "$(complete_words qvr run '')"
check "season offers what it does, and the league" \
  "My League Other.DRS league league.ros league.tms next notes.txt preview run season.qvr" \
  "$(complete_words qvr season '')"
check "after what season does, only the league" "My League Other.DRS league league.ros league.tms notes.txt season.qvr" \
  "$(complete_words qvr season preview '')"
check "season's words, as typed" "preview" "$(complete_words qvr season pr)"
# preview takes every command that opens league files, and neither itself nor sample-league,
# nor season, which runs its steps itself,
# nor history, which only reads the journal.
check "preview offers the commands it previews" \
  "$(printf '%s\n' $commands | grep -vx -e preview -e sample-league -e history -e season | sort | tr '\n' ' ' | sed 's/ $//')" \
  "$(complete_words qvr preview '')"
check "preview refuses the ones it does not offer" "2 2" \
  "$("$qvr" preview sample-league x >/dev/null 2>&1; echo -n "$? "; "$qvr" preview preview zero-hits x.ros >/dev/null 2>&1; echo $?)"
check "site --before offers rosters and folders" "My League league league.ros" \
  "$(complete_words qvr site league.ros out --before '')"
check "site --database offers databases and folders" "My League Other.DRS league" \
  "$(complete_words qvr site league.ros out --database '')"
check "a file after --option=" "--before=league --before=league.ros" "$(complete_words qvr site league.ros out --before=le)"
check "after a file option's value, FILE" "My League league league.ros" "$(complete_words qvr site --before Other.DRS '')"
check "skills --skill offers the numbers" "1 10 11 12 13" "$(complete_words qvr skills Other.DRS mod --skill 1)"
# Each skill once, by the name on its radio button; the record's spelling is taken, not offered.
check "skills --skill offers each skill's name once" "Passing Puckcontrol" \
  "$(complete_words qvr skills Other.DRS fix --skill P)"
check "skills --skill offers Defence once" "Defence Discipline Durability" \
  "$(complete_words qvr skills Other.DRS mod --skill D)"
check "no name offered in two spellings of one case" "" \
  "$(complete_words qvr skills Other.DRS mod --skill '' | tr ' ' '\n' | tr '[:upper:]' '[:lower:]' | sort | uniq -d)"
check "the record's spelling is taken" 0 \
  "$("$qvr" skills missing.drs mod --skill PuckControl --by 1 >/dev/null 2>&1; [ $? -ne 2 ] && echo 0 || echo 2)"
# The league's memory folder is nobody's file to give a command.
check "the league's memory folder is not offered" "My League league league.ros" "$(complete_words qvr zero-hits '')"
check "nor after a dot" "" "$(complete_words qvr run .q)"
check "nor where folders alone are offered" "My League league" "$(complete_words qvr sample-league '')"
check "preview completes the command it previews" "My League league league.ros" \
  "$(complete_words qvr preview zero-hits '')"
check "preview's command's answers" "no yes" "$(complete_words qvr preview develop league.ros --age '')"
check "--no-wait before the command" "zero-hits zero-stats" "$(complete_words qvr --no-wait zero)"

echo "docs test: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
