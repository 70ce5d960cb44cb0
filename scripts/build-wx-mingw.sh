#!/usr/bin/env bash
# Builds wxWidgets for Windows (the MSW port, static, Unicode, release) from
# Debian's own source package with the MinGW-w64 toolchain, so that the
# windows preset can build quibblo.exe. Debian ships no MinGW build of
# wxWidgets. Only the libraries the program links are built (base, core and
# the few that cannot be switched off); no samples, demos or utilities.
#
#   scripts/build-wx-mingw.sh [CACHE-FOLDER]
#
# The result goes to CACHE-FOLDER/install (default:
# $QUIBBLO_WX_MINGW, else ~/.cache/quibblo/wx-mingw), which the windows
# preset picks up; a finished build is reused, so a second run returns at once.
# The source package is fetched with apt-get source through a deb-src list of
# this script's own (the system's apt lists are left alone).
set -euo pipefail

wx_package=wxwidgets3.2
wx_version=3.2.2+dfsg-2
cache=${1:-${QUIBBLO_WX_MINGW:-$HOME/.cache/quibblo/wx-mingw}}
install_dir=$cache/install
stamp=$install_dir/quibblo-wx-build
jobs=${QUIBBLO_WX_JOBS:-2}

if [[ -f $stamp && $(cat "$stamp") == "$wx_version" ]]; then
  echo "wxWidgets for MinGW is ready in $install_dir"
  exit 0
fi

host=x86_64-w64-mingw32
for tool in $host-gcc-posix $host-g++-posix $host-windres dpkg-source make; do
  command -v "$tool" >/dev/null || {
    echo "build-wx-mingw: $tool is missing; run: bash scripts/deps.sh packages.txt test-packages.txt" >&2
    exit 1
  }
done

mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
install_dir=$cache/install
stamp=$install_dir/quibblo-wx-build

# The source package: the .dsc, the upstream tarball and Debian's patches.
# apt checks their hashes against the signed release file.
src_dir=$cache/source
dsc=$src_dir/${wx_package}_${wx_version#*:}.dsc
if [[ ! -f $dsc ]]; then
  apt_dir=$cache/apt
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$src_dir"
  cat >"$apt_dir/sources.list.d/debian-src.sources" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  apt_options=(-o "Dir::Etc::SourceList=/dev/null"
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists")
  apt-get "${apt_options[@]}" update
  (cd "$src_dir" && apt-get "${apt_options[@]}" source --download-only "$wx_package=$wx_version")
fi

tree=$cache/wxwidgets
if [[ ! -f $tree/configure ]]; then
  rm -rf "$tree"
  dpkg-source --no-check -x "$dsc" "$tree"
fi

# Debian's source has the bundled zlib, libpng, libjpeg, libtiff and expat
# taken out, and the program needs none of them from wxWidgets: its pictures
# are decoded by its own PNG reader. Everything the program does not use is
# switched off, which also keeps the build short.
build_dir=$cache/build
mkdir -p "$build_dir"
start=$(date +%s)
(
  cd "$build_dir"
  if [[ ! -f Makefile ]]; then
    "$tree/configure" --host=$host --prefix="$install_dir" \
      CC=$host-gcc-posix CXX=$host-g++-posix WINDRES=$host-windres \
      --with-msw --disable-shared --enable-unicode --disable-debug \
      --without-zlib --without-libpng --without-libjpeg --without-libtiff \
      --without-expat --without-liblzma --without-libcurl --without-opengl \
      --without-regex --disable-xrc --disable-html --disable-aui \
      --disable-propgrid --disable-ribbon --disable-richtext --disable-stc \
      --disable-webview --disable-mediactrl --disable-debugreport \
      --disable-webrequest --disable-sockets --disable-protocols --disable-url \
      --disable-fs_inet --disable-ipc --disable-svg --disable-help \
      --disable-htmlhelp --disable-mshtmlhelp --disable-xpm --disable-gif \
      --disable-pcx --disable-iff --disable-pnm --disable-tga \
      --disable-compat30 --disable-tests --enable-precomp-headers
  fi
  make -j"$jobs"
  make install
)
echo "$wx_version" >"$stamp"
echo "wxWidgets for MinGW built in $(($(date +%s) - start)) s into $install_dir"
