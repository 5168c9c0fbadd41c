import QtQuick 2.4

// A station setup page over the home page, made when it is first shown and then
// kept, hidden while another is shown.
Loader {
    z: 4
    active: false
    PageTouchGuard {}

    // Hides the page when it exists.
    function hidePage() {
        if (item)
            item.visible = false
    }
    // Makes (when needed) and shows the page.
    function showPage() {
        active = true
        if (item)
            item.visible = true
    }
}
