"""One module per control family; see gallery/main.py for what a section module provides."""
