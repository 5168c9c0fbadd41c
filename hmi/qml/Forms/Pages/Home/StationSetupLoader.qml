import QtQuick 2.4

// A station setup page over the home page, made from its file when it is first
// shown and then kept, hidden while another is shown. The page's type is loaded
// only then, not with the home page.
Loader {
    z: 4
    active: false
    // The page's file, and the home page it is handed when made.
    property url page
    property Item homePage: null
    PageTouchGuard {}

    // Hides the page when it exists.
    function hidePage() {
        if (item)
            item.visible = false
    }
    // Makes (when needed) and shows the page.
    function showPage() {
        if (!item) {
            active = true
            setSource(page, {"visible": false, "homePage": homePage})
        }
        if (item)
            item.visible = true
    }
}
