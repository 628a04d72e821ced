# Sourced by the build scripts: sets compiler_launcher to the CMake options
# that compile through ccache where it is installed (and to options that
# undo an earlier choice where it is not): rebuilds after a switch of branch,
# and CI's runs one after another, compile only what changed.
if command -v ccache >/dev/null; then
    compiler_launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    # Sources keep their absolute paths, whatever base_dir a ccache set-up
    # names: the tests find their reference tables from the path of their
    # own source file, which a path made relative to the compiler's folder
    # would lose (Ninja compiles in the build's root, tests run below it).
    export CCACHE_BASEDIR=
else
    compiler_launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER= -DCMAKE_C_COMPILER_LAUNCHER=)
fi
