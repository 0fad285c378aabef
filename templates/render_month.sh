#!/usr/bin/env bash
# Fills every report template with a month of a busy centre and renders it to
# PDF and PNG pages, to look at what a user will see and print.
#
#   templates/render_month.sh <folder of the .xlt files> <output folder> [Name ...]
#
# e.g. templates/render_month.sh build/bin /tmp/month
# writes <output>/<Name>.pdf and <output>/<Name>-<page>.png (RENDER_DPI, 110 by
# default) and names the templates whose PDF shows "###" (exit status 1).
# Needs /usr/bin/python3 with python3-uno, soffice, pdftoppm and pdftotext
# (poppler-utils); scripts/setup.sh installs them.  See README.md.
set -euo pipefail

if [ $# -lt 2 ]; then
  sed -n '2,11s/^# \{0,1\}//p' "$0" >&2
  exit 2
fi
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
xlt_dir="$1"
out_dir="$2"
shift 2
dpi="${RENDER_DPI:-110}"

command -v pdftoppm >/dev/null && command -v pdftotext >/dev/null || { echo "pdftoppm or pdftotext not found (Debian: poppler-utils)" >&2; exit 1; }
/usr/bin/python3 -c 'import uno' 2>/dev/null || { echo "no UNO bridge for /usr/bin/python3 (Debian: python3-uno)" >&2; exit 1; }

mkdir -p "$out_dir"
status=0
# the helper lists the PDFs it wrote, also when some template failed
/usr/bin/python3 "$here/render_month.py" "$xlt_dir" "$out_dir" "$@" > "$out_dir/rendered.txt" || status=1

# a number too wide for its column prints as "###"
while read -r pdf; do
  name="${pdf%.pdf}"
  rm -f "$out_dir/$name"-*.png
  pdftoppm -r "$dpi" -png "$out_dir/$pdf" "$out_dir/$name"
  pages=$(ls "$out_dir/$name"-*.png | wc -l)
  hashes=$(pdftotext "$out_dir/$pdf" - | grep -c '###' || true)
  if [ "$hashes" -gt 0 ]; then
    echo "$name: $pages page(s), $hashes line(s) with ###"
    status=1
  else
    echo "$name: $pages page(s)"
  fi
done < "$out_dir/rendered.txt"
rm -f "$out_dir/rendered.txt"
exit $status
