import QtQuick
import QtQuick.Controls

// The base of the kit's buttons: a tap target that never takes the keyboard
// focus, so a click leaves the keys with the screen, as on a phone.
AbstractButton {
    focusPolicy: Qt.NoFocus
}
