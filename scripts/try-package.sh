#!/usr/bin/env bash
# try-package.sh [DEB]: the Debian package as a user of a new Debian 12 machine gets it, and takes
# it off again. Without DEB, scripts/package.sh makes it.
#
# The machine is a minimal Debian 12 root (debootstrap's minbase, the base system and nothing
# more), made once under /var/cache/fresh-machine the way ../shared/tools/fresh-machine makes its
# own; each try works on a copy, with no display. Inside, as root:
#   apt install ./varbodine1_<version>_<arch>.deb
#   each program's --version or --help, and the demo scene filmed as a short video
#   apt remove, and apt purge after installing it again: each time none of the package's files is
#   left, nor any folder of its own
#   apt autoremove --purge: the machine holds the same packages as before the install
# Run as root (chroot and mount). Log: /tmp/try-package/try.log. Exit 0 when all of it went well.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" = 0 ] || { echo "try-package: run it as root (it uses chroot and mount)" >&2; exit 2; }

deb=${1:-}
if [ -z "$deb" ]; then
    deb=$(scripts/package.sh | tail -n 1)
fi
[ -f "$deb" ] || { echo "try-package: no package $deb" >&2; exit 2; }

base=/var/cache/fresh-machine/bookworm-minbase
logs=/tmp/try-package
mkdir -p "$logs"

mirror() {  # the first Debian mirror this machine's apt uses
    local m
    m=$(grep -hs -m1 -E '^URIs:' /etc/apt/sources.list.d/*.sources | awk '{print $2}' | head -n 1)
    [ -n "$m" ] || m=$(grep -hs -m1 -E '^deb ' /etc/apt/sources.list | awk '{print $2}' | head -n 1)
    echo "$m"
}

if [ ! -x "$base/bin/bash" ]; then
    command -v debootstrap >/dev/null \
        || { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap; } >/dev/null
    echo "try-package: making a minimal Debian 12 root (once per machine)..."
    rm -rf "$base.part"
    debootstrap --variant=minbase bookworm "$base.part" "$(mirror)" >"$logs/debootstrap.log" 2>&1 \
        || { echo "try-package: debootstrap failed, see $logs/debootstrap.log" >&2; exit 2; }
    mv "$base.part" "$base"
fi

root=$(mktemp -d /tmp/try-package/root.XXXXXX)
mounted=()
leave() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -R "${mounted[i]}" || true; done
    if grep -qs " $root/" /proc/mounts; then
        echo "try-package: $root still has mounts; left in place" >&2
    else
        rm -rf "$root"
    fi
}
trap leave EXIT

cp -a "$base/." "$root/"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp /etc/apt/sources.list.d/*.sources "$root/etc/apt/sources.list.d/" 2>/dev/null \
    && rm -f "$root/etc/apt/sources.list"
cp "$deb" "$root/root/"
mount -t proc proc "$root/proc" && mounted+=("$root/proc")
mount -t sysfs sys "$root/sys" && mounted+=("$root/sys")
mount --rbind /dev "$root/dev" && mount --make-rslave "$root/dev" && mounted+=("$root/dev")
mount -t tmpfs tmp "$root/tmp" && mounted+=("$root/tmp")

cat >"$root/root/try.sh" <<'INSIDE'
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
cd /root
step() { echo; echo "== $*"; }
apt_say() {  # apt with its summary lines shown, all of it when it fails
    apt "$@" >/root/apt.log 2>&1 || { cat /root/apt.log; exit 1; }
    grep -E '^(The following NEW|[0-9]+ upgraded|Need to get|After this)|^(Removing|Purging).* varbodine1 ' \
        /root/apt.log || true
}
installed() { dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" {print $2}' | sort; }
installed >/root/packages-before

step "apt install ./$(ls varbodine1_*.deb)"
apt-get update -qq
apt_say install -y -q ./varbodine1_*.deb
dpkg-query -W -f='${Status}\n' varbodine1 | grep -qx 'install ok installed'
dpkg-query -W -f='Installed-Size: ${Installed-Size} KiB\nDepends: ${Depends}\n' varbodine1

step "the programs"
for p in varbodine1 varbodine1-demo varbodine1-scene varbodine1-film; do
    echo "\$ $p --version"; "$p" --version
done
for p in varbodine1-scene varbodine1-film varbodine1-demo; do
    echo "\$ $p --help (its first line)"; "$p" --help | sed -n 1p
done
echo "\$ varbodine1 --help (its first line)"; varbodine1 --help | sed -n 1p
echo "\$ varbodine1-demo /tmp/scene && varbodine1-film /tmp/scene --size 320x180 --seconds 1"
varbodine1-demo /tmp/scene >/dev/null
varbodine1-film /tmp/scene --size 320x180 --seconds 1 </dev/null | sed -n '$p'
test -s /tmp/scene/film-hd.mp4

step "dpkg -L varbodine1"
dpkg -L varbodine1 | tee /root/listed
files=$(while read -r f; do if [ -f "$f" ]; then echo "$f"; fi; done </root/listed)
echo "($(echo "$files" | wc -l) files)"

left_behind() {  # the package's files still there, and its folders that no package owns
    local f
    for f in $files; do [ -e "$f" ] && echo "left: $f"; done
    while read -r f; do
        [ -d "$f" ] && ! dpkg-query -S "$f" >/dev/null 2>&1 && echo "left (no owner): $f"
    done </root/listed
    return 0
}

step "apt remove varbodine1"
apt_say remove -y -q varbodine1
left=$(left_behind); [ -z "$left" ] || { echo "$left"; exit 1; }
echo "none of its files is left"

step "apt install ./$(ls varbodine1_*.deb) again, then apt purge varbodine1"
apt_say install -y -q ./varbodine1_*.deb
apt_say purge -y -q varbodine1
left=$(left_behind); [ -z "$left" ] || { echo "$left"; exit 1; }
status=$(dpkg-query -W -f='${db:Status-Status}' varbodine1 2>/dev/null || true)
if [ -n "$status" ] && [ "$status" != not-installed ]; then
    echo "dpkg still knows the package:"; dpkg -l varbodine1; exit 1
fi
echo "none of its files is left; dpkg -l: $(dpkg -l varbodine1 2>&1 | tail -n 1)"

step "apt autoremove --purge"
apt_say autoremove --purge -y -q
installed >/root/packages-after
extra=$(comm -13 /root/packages-before /root/packages-after)
# apt keeps what a package of the base system recommends or suggests (apt recommends
# ca-certificates, perl-base suggests sensible-utils): such a package may stay, not one that apt
# would keep for any other reason.
only_recommended=$(apt-get autoremove --dry-run -o APT::AutoRemove::RecommendsImportant=false \
    -o APT::AutoRemove::SuggestsImportant=false | awk '$1 == "Remv" {sub(/:.*/, "", $2); print $2}' | sort)
held=$(comm -23 <(echo "$extra") <(echo "$only_recommended") | sed '/^$/d')
gone=$(comm -23 /root/packages-before /root/packages-after)
if [ -n "$held" ] || [ -n "$gone" ]; then
    echo "the machine's packages differ from before the install:"
    echo "${held:+  still there: }"$held; echo "${gone:+  gone: }"$gone
    exit 1
fi
echo "the machine holds the packages it held before the install$(
    [ -z "$extra" ] || echo ", and" $extra "that those recommend or suggest")"
INSIDE

SECONDS=0
set +e
chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 bash /root/try.sh 2>&1 | tee "$logs/try.log"
rc=${PIPESTATUS[0]}
set -e
if [ "$rc" = 0 ]; then
    echo "try-package: $(basename "$deb") installed, ran and went away cleanly in ${SECONDS} s"
else
    echo "try-package: FAILED (exit $rc after ${SECONDS} s), see $logs/try.log" >&2
fi
exit "$rc"
