pragma Singleton
import QtQuick 2.15

// Small helpers of the pages.
QtObject {
    // A value shown with a fixed number of decimals.
    function formatNumber(value, decimals) {
        return Number(value).toFixed(decimals)
    }
    // A key of a control map, or the fallback when the map does not hold it.
    function valueOr(map, key, fallback) {
        var value = map[key]
        return value === undefined ? fallback : value
    }
}
