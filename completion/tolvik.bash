# bash completion for Tolvik's programs menu, mnu and tolvik. Installed
# under each program's name in the bash-completion folder, so that whichever
# is completed first loads all three.

# The line up to the cursor, split at blanks: the words after the program
# name before the current one (_tolvik_words), and the current word whole
# (_tolvik_word), which bash itself splits further at "=" and ":".
_tolvik_split() {
  local line=${COMP_LINE:0:COMP_POINT}
  read -ra _tolvik_words <<<"$line"
  _tolvik_word=''
  if [[ $line != *[[:space:]] && ${#_tolvik_words[@]} -gt 1 ]]; then
    _tolvik_word=${_tolvik_words[-1]}
    unset '_tolvik_words[-1]'
  fi
  _tolvik_words=("${_tolvik_words[@]:1}")
}

# Offers each candidate (a whole word) that begins with the current word,
# cut to the part that bash replaces.
_tolvik_offer() {
  local keep=$((${#_tolvik_word} - ${#COMP_WORDS[COMP_CWORD]})) candidate
  ((keep < 0)) && keep=0
  COMPREPLY=()
  for candidate; do
    [[ $candidate == "$_tolvik_word"* ]] && COMPREPLY+=("${candidate:keep}")
  done
  # An option that wants its value after "=" takes it at once.
  [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]] && compopt -o nospace 2>/dev/null
  return 0
}

# Names of one kind (d folders, f files, c programs) that complete the
# current word's last `value` characters.
_tolvik_names() {
  local kind=$1 value=$2 head=${_tolvik_word:0:${#_tolvik_word}-${#2}} name names=()
  compopt -o filenames 2>/dev/null
  while IFS= read -r name; do names+=("$head$name"); done < <(compgen "-$kind" -- "$value")
  _tolvik_offer "${names[@]}"
}

# The option whose value the current word is, among `takes`: "--opt value",
# "--opt=value", "-d value": in _tolvik_option ("" for none), its value so
# far in _tolvik_value.
_tolvik_option_of() {
  local takes=" $1 " last=''
  ((${#_tolvik_words[@]})) && last=${_tolvik_words[-1]}
  _tolvik_option='' _tolvik_value=$_tolvik_word
  if [[ $_tolvik_word == --*=* && $takes == *" ${_tolvik_word%%=*} "* ]]; then
    _tolvik_option=${_tolvik_word%%=*} _tolvik_value=${_tolvik_word#*=}
  elif [[ $takes == *" $last "* && $last == -* ]]; then
    _tolvik_option=$last
  fi
}

# Words of a fixed set as the value of the current option, after what comes
# before the value in the current word ("--opt=").
_tolvik_values() {
  local head=${_tolvik_word:0:${#_tolvik_word}-${#_tolvik_value}} value values=()
  for value; do values+=("$head$value"); done
  _tolvik_offer "${values[@]}"
}

# LETTER=FOLDER: folders once the letter and "=" are there.
_tolvik_drive() {
  if [[ $_tolvik_value == [A-Za-z]=* ]]; then
    _tolvik_names d "${_tolvik_value#?=}"
  else
    COMPREPLY=()
  fi
}

_tolvik_tolvik() {
  _tolvik_split
  _tolvik_offer -h --help -V --version
}

_tolvik_menu() {
  _tolvik_split
  _tolvik_option_of '-C --directory -d --drive --dos-drive --dosbox --dosbox-conf --config --idle-timeout --log-file
    --log-facility'
  case $_tolvik_option in
    -C | --directory) _tolvik_names d "$_tolvik_value" ;;
    -d | --drive | --dos-drive) _tolvik_drive ;;
    --dosbox) _tolvik_names c "$_tolvik_value" ;;
    --dosbox-conf | --config | --log-file) _tolvik_names f "$_tolvik_value" ;;
    --log-facility) _tolvik_values authpriv auth daemon user local0 local1 local2 local3 local4 local5 local6 local7 ;;
    --idle-timeout) COMPREPLY=() ;;  # a duration: 15m, 900s, 1h
    *) _tolvik_offer -C --directory= -d --drive= --dos-drive= --dosbox= --dosbox-conf= -p --pause --locked \
      --config= --idle-timeout= --log-file= --log-facility= -h --help -V --version ;;
  esac
}

_tolvik_mnu() {
  _tolvik_split
  local word verb='' count=0 skip=0
  _tolvik_option_of '-d --drive --dos-drive --config --escape-list --as'
  case $_tolvik_option in
    -d | --drive | --dos-drive) _tolvik_drive && return ;;
    --config | --escape-list) _tolvik_names f "$_tolvik_value" && return ;;
    --as) _tolvik_values $(compgen -u) && return ;;
  esac
  # The command, and how many of its arguments come before this word.
  for word in "${_tolvik_words[@]}"; do
    if ((skip)); then
      skip=0
    elif [[ $word == -d || $word == --drive || $word == --dos-drive || $word == --config ||
      $word == --escape-list || $word == --as ]]; then
      skip=1
    elif [[ $word != -* ]]; then
      if [[ -z $verb ]]; then verb=$word; else count=$((count + 1)); fi
    fi
  done
  if [[ $_tolvik_word == -* ]]; then
    local options=(-h --help -V --version)
    [[ $verb == check ]] && options+=(-d --drive= --dos-drive= --locked --config= --escape-list=)
    [[ $verb == tree ]] && options+=(--as= --config=)
    _tolvik_offer "${options[@]}"
    return
  fi
  case $verb in
    '') _tolvik_offer dump load check tree ;;
    dump | check | tree) ((count == 0)) && _tolvik_names d "$_tolvik_word" ;;
    load)
      if ((count == 0)); then
        _tolvik_names f "$_tolvik_word"  # the dump FILE, or - for standard input
      elif ((count == 1)); then
        _tolvik_names d "$_tolvik_word"
      fi
      ;;
  esac
}

complete -F _tolvik_tolvik tolvik
complete -F _tolvik_menu menu
complete -F _tolvik_mnu mnu
