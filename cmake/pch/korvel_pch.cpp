// Builds the precompiled header that the targets share; the file itself is empty.
