#!/usr/bin/env bash
# Prints the folder outside the checkout where the browser build keeps what it
# builds or fetches once (its libraries, the test's node modules).
# TRAPWISE_WEB_DEPS_CACHE overrides it.
if [ -n "${TRAPWISE_WEB_DEPS_CACHE:-}" ]; then
    echo "$TRAPWISE_WEB_DEPS_CACHE"
elif [ "$(id -u)" -eq 0 ]; then
    echo /var/cache/trapwise
else
    echo "${XDG_CACHE_HOME:-$HOME/.cache}/trapwise"
fi
