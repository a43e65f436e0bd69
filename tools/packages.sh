# Sourced by the installers.
#   missingPackages NAME...          prints those not installed. A name without an architecture means the
#                                    machine's own (or all); with multiarch dpkg lists a package once per architecture.
#   installMissing WHAT NAME...      installs those not installed with apt-get (sudo when not root), saying WHAT
#                                    they are for; does nothing when all are there.
missingPackages() {
  local native name want
  native=$(dpkg --print-architecture)
  for name in "$@"; do
    case "$name" in *:*) want=${name##*:} ;; *) want=$native ;; esac
    dpkg-query -W -f='${Architecture} ${db:Status-Status}\n' "$name" 2>/dev/null |
      grep -Eqx "($want|all) installed" || echo "$name"
  done
}

installMissing() {
  local what=$1
  shift
  local missing sudo=()
  mapfile -t missing < <(missingPackages "$@")
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing $what: ${missing[*]}"
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends \
    "${missing[@]}"
}
