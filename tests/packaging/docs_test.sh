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
  got=$(complete_words qvr "$command" x.ros -- | tr ' ' '\n' | grep -vx -e --help -e --no-wait | sort -u | tr '\n' ' ')
  [ "$command" = skills ] && got=$(complete_words qvr skills x.drs mod -- | tr ' ' '\n' | grep -vx -e --help -e --no-wait -e --skill -e --by | sort -u | tr '\n' ' ')
  check "qvr $command --<TAB> offers its options" "$wanted" "$got"
done

mkdir "$dir/files"
cd "$dir/files" || exit 1
mkdir -p league 'My League'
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
# preview takes every command that opens league files, and neither itself nor sample-league,
# nor history, which only reads the journal.
check "preview offers the commands it previews" \
  "$(printf '%s\n' $commands | grep -vx -e preview -e sample-league -e history | sort | tr '\n' ' ' | sed 's/ $//')" \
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
check "skills --skill offers the names qvr takes" "Passing PuckControl Puckcontrol" \
  "$(complete_words qvr skills Other.DRS fix --skill P)"
check "preview completes the command it previews" "My League league league.ros" \
  "$(complete_words qvr preview zero-hits '')"
check "preview's command's answers" "no yes" "$(complete_words qvr preview develop league.ros --age '')"
check "--no-wait before the command" "zero-hits zero-stats" "$(complete_words qvr --no-wait zero)"

echo "docs test: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
