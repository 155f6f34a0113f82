#!/bin/sh
# Runs a tool's test command with a home, settings, runtime and temporary
# folder of its own, made here and removed as the command ends, its exit
# status kept. What the tool leaves in them (its work folder, the notes of
# the files it was writing, kept with the settings) goes with them, never
# into the user's home or the shared temporary folder.
own=$(mktemp -d "${TMPDIR:-/tmp}/millbook-tool-test-XXXXXX") || exit 1
trap 'rm -rf "$own"' EXIT
trap 'exit 1' HUP INT TERM
mkdir -m 700 "$own/home" "$own/runtime" "$own/tmp" || exit 1
HOME="$own/home" XDG_CONFIG_HOME="$own/home/.config" XDG_CACHE_HOME="$own/home/.cache" \
    XDG_DATA_HOME="$own/home/.local/share" XDG_RUNTIME_DIR="$own/runtime" TMPDIR="$own/tmp" "$@"
