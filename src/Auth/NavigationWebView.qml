import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtWebEngine
import Tunvex

// The sheet with the accounts service's pages. Each time it opens it gets a
// new web view, which asks the model about every navigation.
Drawer {
    id: navigationWebView
    objectName: "navigationWebView"

    required property NavigationWebViewModel viewModel
    // The web view of the open sheet; null while closed.
    readonly property WebEngineView webView: content.item as WebEngineView

    edge: Qt.BottomEdge
    // As wide as the screens' column, and centred with it in a wider window.
    width: parent ? Math.min(parent.width, 480) : 0
    x: parent ? (parent.width - width) / 2 : 0
    height: parent ? parent.height - 12 : 0
    // Opened only by the flow, never by a drag from the window's edge.
    dragMargin: 0
    padding: 0

    background: Rectangle {
        color: ColorPalette.sheetBackground
        radius: 12
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ToolBar {
            Layout.fillWidth: true
            Layout.preferredHeight: 44
            palette.button: "transparent"
            palette.mid: ColorPalette.pressedControl
            palette.buttonText: ColorPalette.white
            palette.disabled.buttonText: ColorPalette.disabledText
            background: null

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 8

                ToolButton {
                    objectName: "closeButton"
                    Layout.preferredWidth: 32
                    Layout.preferredHeight: 32
                    contentItem: SystemImage {
                        name: "xmark"
                        opacity: parent.enabled ? 1 : 0.3
                    }
                    onClicked: navigationWebView.close()
                }

                // The title, and under it the host, as in-app browsers show where a page is.
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    Label {
                        objectName: "pageTitle"
                        Layout.fillWidth: true
                        text: navigationWebView.webView?.title ?? ""
                        color: ColorPalette.white
                        font.bold: true
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignHCenter
                    }

                    Label {
                        objectName: "pageHost"
                        Layout.fillWidth: true
                        text: navigationWebView.viewModel.pageHost(navigationWebView.webView?.url ?? "")
                        color: ColorPalette.gray
                        font.pixelSize: 11
                        elide: Text.ElideMiddle
                        horizontalAlignment: Text.AlignHCenter
                    }
                }

                ToolButton {
                    objectName: "backButton"
                    Layout.preferredWidth: 32
                    Layout.preferredHeight: 32
                    contentItem: SystemImage {
                        name: "chevron.left"
                        opacity: parent.enabled ? 1 : 0.3
                    }
                    enabled: navigationWebView.webView?.canGoBack ?? false
                    onClicked: navigationWebView.webView.goBack()
                }

                ToolButton {
                    objectName: "forwardButton"
                    Layout.preferredWidth: 32
                    Layout.preferredHeight: 32
                    contentItem: SystemImage {
                        name: "chevron.right"
                        opacity: parent.enabled ? 1 : 0.3
                    }
                    enabled: navigationWebView.webView?.canGoForward ?? false
                    onClicked: navigationWebView.webView.goForward()
                }
            }
        }

        // The web view names nothing of this file: Qt 6.4's Loader gives its
        // item a context of its own. The handlers below answer for it.
        Loader {
            id: content
            Layout.fillWidth: true
            Layout.fillHeight: true
            active: navigationWebView.visible

            sourceComponent: WebEngineView {
                objectName: "webView"
                backgroundColor: ColorPalette.pageBackground
            }

            onLoaded: navigationWebView.webView.url = navigationWebView.viewModel.makeAuthorizationRequest()
        }
    }

    Connections {
        target: navigationWebView.webView

        function onNavigationRequested(request) {
            const isFollowedLink = request.navigationType === WebEngineNavigationRequest.LinkClickedNavigation;
            const answer = navigationWebView.viewModel.answerNavigation(request.url, isFollowedLink,
                                                                        request.isMainFrame);
            if (answer === NavigationWebViewModel.Allow)
                request.accept();
            else
                request.reject();
            navigationWebView.obey(answer, request.url);
        }
        // Pages that open a new window keep to this one, or go to the browser.
        function onNewWindowRequested(request) {
            navigationWebView.obey(navigationWebView.viewModel.answerNavigation(request.requestedUrl, true, true),
                                   request.requestedUrl);
        }
    }

    function obey(answer: int, target: url) {
        if (answer === NavigationWebViewModel.LoadInPlace) {
            pageInPlace.target = target;
            pageInPlace.restart();
        } else if (answer === NavigationWebViewModel.Dismiss) {
            close();
        }
    }

    // Loads the page once the navigation that asked for it has been answered.
    Timer {
        id: pageInPlace

        property url target

        interval: 0
        onTriggered: {
            if (navigationWebView.webView)
                navigationWebView.webView.url = pageInPlace.target;
        }
    }

    // Spins only while a page loads; the style fades it in and out, and hides it.
    BusyIndicator {
        objectName: "progressIndicator"
        anchors.centerIn: parent
        running: navigationWebView.webView?.loading ?? false
    }
}
