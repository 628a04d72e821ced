# Sourced by the build scripts: sets compiler_launcher to the CMake options
# that compile through ccache where it is installed (and to options that
# undo an earlier choice where it is not). ccache makes rebuilds after a
# switch of branch cheap; paths below the clone count from its root, so that
# another clone of the same sources (CI's, a second work tree) meets the same
# cache entries.
if command -v ccache >/dev/null; then
    compiler_launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    CCACHE_BASEDIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    export CCACHE_BASEDIR CCACHE_NOHASHDIR=1
else
    compiler_launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER= -DCMAKE_C_COMPILER_LAUNCHER=)
fi
