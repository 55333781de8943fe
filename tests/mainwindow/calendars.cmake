# The month calendars: their decisions without a display, then the panel offscreen.
# dropped
# dropped
