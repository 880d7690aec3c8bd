# The Windows package: velmora-<version>-win64.zip with both programs and their data, and a
# per-user installer made with NSIS. `cmake --build build-windows --target windows-package`.
