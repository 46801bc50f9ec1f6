// The App shared library: every module of app/ linked whole (see app/CMakeLists.txt).
