# Bash completion of tintora's options and of the values they take.
_tintora() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD - 1]}
    local values=
    case $prev in
    --to) values='hex rgb hsl hwb lab lch oklab oklch p3 name' ;;
    --export) values='css gpl json tailwind scss tokens' ;;
    --import)
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        return
        ;;
    --min) values='AA AAA 3 4.5 7 Lc90 Lc75 Lc60 Lc45 Lc30 Lc15' ;;
    --simulate) values='protan deutan tritan achroma' ;;
    --average) values='1 3 5 9 15 31' ;;
    --palette) values='1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16' ;;
    esac
    if [ -n "$values" ]; then
        mapfile -t COMPREPLY < <(compgen -W "$values" -- "$cur")
    elif [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W '--to --contrast --min --pick --copy --open
            --average --palette --export --simulate --scale --name --import --help --help-all
            --version' -- "$cur")
    fi
}
complete -F _tintora tintora
