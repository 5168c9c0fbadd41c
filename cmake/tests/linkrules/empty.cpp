// A library of the link rule test needs one source.
