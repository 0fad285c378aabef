#!/usr/bin/env bash
# The Debian package of this build tree: its control fields, its files, and the
# runner as the package installs it (extracted into a throwaway root).
#   package_test.sh BUILD_DIR SOURCE_DIR VERSION
set -uo pipefail
build=$1 source=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
debs=("$work"/out/cksstat_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { ls -R "$work/out"; echo "FAIL: no single .deb"; exit 1; }
deb=${debs[0]}
[ "$(basename "$deb")" = "cksstat_${version}_$(dpkg --print-architecture).deb" ] || fail "file name $(basename "$deb")"

# Control fields: what dpkg-shlibdeps found, plus what is loaded without being linked.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = cksstat ] || fail "Package $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version $(field Version)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Section)" ] || fail "no Section"
depends=$(field Depends)
for package in libqt6sql6-mysql libreoffice-calc qt6-qpa-plugins qt6-translations-l10n fonts-liberation2 \
               libqt6widgets6 libqt6sql6 libqt6keychain1 libuno-cppu3; do
  [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done

# Files: both programs and nothing else in bin, every template, desktop entry, icon, manual page, timer.
dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$work/files"
expected=(/usr/bin/cksstat /usr/bin/cksstat-report /usr/share/applications/cksstat.desktop
          /usr/share/icons/hicolor/48x48/apps/cksstat.png /usr/share/man/man1/cksstat-report.1.gz
          /usr/share/man/man1/cksstat.1.gz /usr/share/doc/cksstat/copyright /usr/share/doc/cksstat/changelog.gz
          /usr/share/cksstat/morning-reports.sh /usr/lib/systemd/user/cksstat-morning.service
          /usr/lib/systemd/user/cksstat-morning.timer)
for source_template in "$source"/templates/src/*.fods; do
  expected+=("/usr/share/cksstat/templates/$(basename "$source_template" .fods).xlt")
done
for file in "${expected[@]}"; do grep -qxF "$file" "$work/files" || fail "missing $file"; done
programs=$(grep '^/usr/bin/.' "$work/files" | sort | tr '\n' ' ')
[ "$programs" = "/usr/bin/cksstat /usr/bin/cksstat-report " ] || fail "programs: $programs"

# Debian's policy checks: no error, and no warning either (lintian shows only those).
lintian --tag-display-limit 0 --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
  fail "lintian: $(grep -v '^running with root' "$work/lintian.log")"

# The installed copy: the runner starts (its libraries found) and lists the reports;
# the program finds its templates in ../share/cksstat/templates.
root="$work/root"
dpkg-deb -x "$deb" "$root"
help=$(CKSSTAT_SETTINGS=/dev/null "$root/usr/bin/cksstat-report" --help 2>&1)
code=$?
[ $code -eq 0 ] || fail "installed runner --help exit $code: $help"
for report in daystat planstat form4 rebuild-area-lookups CKSSTAT_PASSWORD_FILE; do
  [[ $help == *"$report"* ]] || fail "--help lacks $report"
done
[ -d "$root/usr/bin/../share/cksstat/templates" ] || fail "no templates beside the installed programs"
grep -q '^Exec=cksstat$' "$root/usr/share/applications/cksstat.desktop" || fail "desktop entry Exec"
grep -q '^Icon=cksstat$' "$root/usr/share/applications/cksstat.desktop" || fail "desktop entry Icon"
[ "$(file -b --mime-type "$root/usr/share/icons/hicolor/48x48/apps/cksstat.png")" = image/png ] || fail "icon is no PNG"
man=$(zcat "$root/usr/share/man/man1/cksstat-report.1.gz")
for text in '.TH CKSSTAT-REPORT "1"' daystat planstat CKSSTAT_PASSWORD_FILE; do
  [[ $man == *"$text"* ]] || fail "manual page lacks $text"
done
[ -x "$root/usr/share/cksstat/morning-reports.sh" ] || fail "morning-reports.sh not executable"
# The copyright file (DEP-5) carries the licence of LICENSE word for word.
copyright="$root/usr/share/doc/cksstat/copyright"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' "$copyright" ||
  fail "copyright file is not in DEP-5 form"
grep -q '^License: Expat$' "$copyright" || fail "copyright file names no Expat (MIT) licence"
licence_text=$(awk '/^License: Expat$/ {body = 1; text = ""; next} body && /^ / {sub(/^ /, ""); if ($0 == ".") $0 = ""; text = text $0 "\n"; next} {body = 0} END {printf "%s", text}' "$copyright")
[ "$licence_text" = "$(sed -n '/^Permission is hereby granted/,$p' "$source/LICENSE")" ] ||
  fail "the copyright file's licence differs from LICENSE"

[ $failures -eq 0 ] && echo "package test passed: $(basename "$deb")"
exit $((failures > 0))
