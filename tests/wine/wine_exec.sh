#!/bin/sh
# Runs a Windows program under wine in the environment that with_wine.sh
# prepares (its prefix and server); the cross build's tests start every .exe
# through this. Refuses to run outside it rather than touch ~/.wine.
if [ -z "$WINEPREFIX" ] || [ ! -d "$WINEPREFIX" ]; then
    echo "wine_exec.sh: no wine prefix; run the Windows tests through tests/wine/with_wine.sh" >&2
    exit 1
fi
exec wine "$@"
