# Sourced by the installers.
#   missingPackages NAME...          prints those not installed. A name without an architecture means the
#                                    machine's own (or all); with multiarch dpkg lists a package once per architecture.
#   knownPackage NAME...             prints the first NAME that apt knows a version of: for a package whose name
#                                    differs between Debian releases, newest name first (needs apt-get update).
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

knownPackage() {
  local name tries sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  for tries in 1 2; do
    for name in "$@"; do
      if grep -Eq '^  Candidate: [^(]' <<<"$(apt-cache policy "$name" 2>/dev/null)"; then
        echo "$name"
        return 0
      fi
    done
    # A machine whose package lists were never read, or are being rewritten, knows no name yet.
    [ "$tries" -eq 1 ] &&
      "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update >&2
  done
  echo "none of these packages is known to apt: $*" >&2
  return 1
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
