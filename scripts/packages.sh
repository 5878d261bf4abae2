# Sourced by the other scripts: installs the Debian packages they name that are missing,
# with apt-get (through sudo when not root).

install_packages() {
    local missing=()
    local package

    for package in "$@"; do
        dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
    done

    [ "${#missing[@]}" -eq 0 ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "Missing Debian packages: ${missing[*]}. Install them as root, or install sudo." >&2
            return 1
        fi
        sudo=(sudo)
    fi

    echo "Installing Debian packages: ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# What building needs: the compiler, CMake, and Debian's JUCE with the libraries it builds against.
build_packages=(cmake g++ make pkg-config juce-modules-source fonts-dejavu-core)
