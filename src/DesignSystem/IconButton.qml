import QtQuick

// The card's big round like and dislike buttons.
RoundSymbolButton {
    enum Type { Dislike, Like }

    property int type: IconButton.Like

    symbolName: type === IconButton.Like ? "heart.fill" : "xmark"
    symbolWeight: type === IconButton.Like ? Font.DemiBold : Font.Bold
    symbolHeight: type === IconButton.Like ? 32 : 26
}
