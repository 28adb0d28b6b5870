# shellcheck shell=bash
# The Debian packages the program and its tests need, and their installation. Sourced, not run.

# To build and run the program (run.sh).
zanderol_program_packages=(
    cmake g++ make
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-translations-l10n libgl-dev fonts-liberation
    firebird3.0-server-core firebird3.0-utils firebird-dev qtkeychain-qt6-dev libqrencode-dev
    libarchive-dev rapidjson-dev
)
# Besides those, to run the tests (test.sh): the fuzzers' clang, a Firebird server of
# the tests' own, a virtual screen, readers of the PDF files and QR codes printed, and
# the check of the Debian package.
zanderol_test_packages=(
    clang-14 libclang-rt-14-dev firebird3.0-server libgtest-dev poppler-utils xvfb xauth zbar-tools
    dpkg-dev lintian desktop-file-utils appstream
)

zanderol_package_installed() {
    [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]
}

zanderol_need_packages() {
    local missing=() package
    for package in "$@"; do
        zanderol_package_installed "$package" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    zanderol_say "installing ${missing[*]}"
    # Unattended, the server package gives the machine's SYSDBA a random password of
    # its own; the tests never use that server.
    zanderol_as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
    zanderol_as_root env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -q -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold \
        "${missing[@]}" </dev/null
}
