# Sourced by the installers: missingPackages NAME... prints those not installed. A name without an architecture means
# the machine's own (or all); with multiarch dpkg lists a package once per installed architecture.
missingPackages() {
  local native name want
  native=$(dpkg --print-architecture)
  for name in "$@"; do
    case "$name" in *:*) want=${name##*:} ;; *) want=$native ;; esac
    dpkg-query -W -f='${Architecture} ${db:Status-Status}\n' "$name" 2>/dev/null |
      grep -Eqx "($want|all) installed" || echo "$name"
  done
}
