# Test support: what bash completion offers for a command line, as a user
# pressing Tab at its end would see it.
#
#   bash complete_line.bash COMPLETION-FILE LINE
#
# Sources COMPLETION-FILE, splits LINE into COMP_WORDS as readline does
# (at blanks, and "=" and ":" as words of their own, COMP_WORDBREAKS), calls
# the function registered for the line's first word, and prints COMPREPLY,
# one reply a line.
set -u
source "$1"
line=$2
words=() word=''
for ((i = 0; i < ${#line}; i++)); do
  c=${line:i:1}
  if [[ $c == ' ' ]]; then
    [[ -n $word ]] && words+=("$word")
    word=''
  elif [[ $c == [=:] ]]; then
    [[ -n $word ]] && words+=("$word")
    words+=("$c")
    word=''
  else
    word+=$c
  fi
done
if [[ -n $word ]]; then words+=("$word"); elif [[ $line == *' ' ]]; then words+=(''); fi
COMP_WORDS=("${words[@]}")
COMP_CWORD=$((${#words[@]} - 1))
COMP_LINE=$line
COMP_POINT=${#line}
registered=$(complete -p "${words[0]}") || exit 1
function=${registered#*-F }
function=${function%% *}
COMPREPLY=()
"$function" "${words[0]}" "${words[COMP_CWORD]}" "${words[COMP_CWORD - 1]:-}"
((${#COMPREPLY[@]} == 0)) || printf '%s\n' "${COMPREPLY[@]}" | sort
