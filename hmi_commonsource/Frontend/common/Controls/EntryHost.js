// The host of the entry fields (VarIn's keypadHost): the home page, whose number pad
// and screen keyboard a touch on a field opens; null on a page shown without it.
// Not a library: it looks the home page up from the page that imports it.

function pageHost() {
    return typeof homeRoot !== "undefined" ? homeRoot : null
}
