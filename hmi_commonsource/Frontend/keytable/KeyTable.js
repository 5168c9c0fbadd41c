.pragma library

// The symbols layer of the screen keyboards, shared by every program's keyboard: one
// string of key characters a row, below the row of digits. Addresses, paths and
// passwords take these characters; each keyboard keeps its own letter rows.
var symbolRows = [
    "1234567890",
    "/@:.-_!?#$",
    "%&*+=()\\;,",
    "<>[]{}~^|'"
]

// The Qt key code of a key character (the code of its capital for letters).
function keyCode(character) {
    return character.toUpperCase().charCodeAt(0)
}
