# Sourced by the build scripts: compiles go through ccache, so a rebuild in a fresh clone of
# the same tree (or after a branch switch) reuses the objects compiled before. Paths under the
# checkout are taken as relative and the folder is left out of the key, so a clone elsewhere
# hits the same entries; its debug information then names the first clone's folder.
# COMPILER_CACHE holds the CMake arguments that turn it on.
COMPILER_CACHE=()
if command -v ccache >/dev/null; then
  COMPILER_CACHE=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
fi
