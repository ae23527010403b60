# Kaveltra: `make run` starts the client on the embedded demo databases, `make test` runs every test,
# `make package` builds the Debian package.
BUILD ?= build
ROLE ?= customer
DEMO := $(BUILD)/demo
JOBS ?= $(shell nproc)

PACKAGES := cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools libqt6sql6-odbc libgl-dev libxcb1-dev \
	libssl-dev libsqlite3-dev libcurl4-openssl-dev libxlsxwriter-dev unixodbc-dev tdsodbc \
	libbenchmark-dev xvfb xauth python3-aiosmtpd fonts-dejavu-core fonts-dejavu-extra qt6-translations-l10n unzip \
	qt6-multimedia-dev libqt6multimedia6 libpulse0 \
	qt6-webengine-dev libsqliteodbc zlib1g-dev python3-xlrd libreoffice-calc-nogui \
	dpkg-dev file lintian desktop-file-utils librsvg2-bin x11-utils

.PHONY: deps build test run demo bench package clean

deps:
	@scripts/install-packages.sh $(PACKAGES)

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j$(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

demo: build
	scripts/demo-home.sh $(BUILD) $(ROLE)

run: demo
	$(BUILD)/src/kaveltra --home $(DEMO)/$(ROLE)

bench: build
	@set -e; for b in $(BUILD)/bench/bench_*; do if [ -f "$$b" ] && [ -x "$$b" ]; then echo "== $$b"; "$$b"; fi; done

# The Debian package in $(BUILD), checked by lintian (warnings are shown, errors fail).
package: build
	cd $(BUILD) && cpack -G DEB
	lintian --fail-on error $(BUILD)/kaveltra_*.deb

clean:
	rm -rf $(BUILD)
