#!/usr/bin/env bash
# Builds the signed update control file (KVupdate.inf, docs/UPDATE.md) for a folder holding
# the files of a release, laid out as in the program folder.
#
#   scripts/make-update.sh FOLDER VERSION NEWS_FILE PRIVATE_KEY.pem > KVupdate.inf
#
# NEWS_FILE holds the "Neler Yeni" text. The private key (Ed25519, PEM) stays with the
# release manager; only its public half is built into the program (KAVELTRA_UPDATE_PUBLIC_KEY).
# UPDATE_DATE (dd/mm/yyyy hh:nn) overrides the date of now.
set -euo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 FOLDER VERSION NEWS_FILE PRIVATE_KEY.pem" >&2
  exit 2
fi
folder=$1 version=$2 news=$3 key=$4
[ -d "$folder" ] || { echo "$0: no folder $folder" >&2; exit 1; }
[[ "$version" =~ ^[0-9]+(\.[0-9]+)*$ ]] || { echo "$0: version must be dotted numbers: $version" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

{
  printf 'Kaveltra-Update: 1\n'
  printf 'Version: %s\n' "$version"
  printf 'Date: %s\n' "${UPDATE_DATE:-$(date +'%d/%m/%Y %H:%M')}"
  while IFS= read -r line || [ -n "$line" ]; do
    printf 'News: %s\n' "${line%$'\r'}"
  done < "$news"
  (cd "$folder" && find . -type f -print0 | LC_ALL=C sort -z) | while IFS= read -r -d '' path; do
    name=${path#./}
    case "$name" in
      *$'\n'* | *\\* | *:*) echo "$0: file name not allowed: $name" >&2; exit 1 ;;
    esac
    size=$(stat -c %s "$folder/$name")
    hash=$(sha256sum "$folder/$name" | cut -d' ' -f1)
    printf 'File: %s %s %s\n' "$hash" "$size" "$name"
  done
} > "$work/body"

openssl pkeyutl -sign -inkey "$key" -rawin -in "$work/body" -out "$work/signature"
cat "$work/body"
printf 'Signature: %s\n' "$(base64 -w0 "$work/signature")"
