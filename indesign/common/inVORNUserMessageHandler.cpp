// The host back end of the log's user messages: translation, alerts and questions.
#include "inVORNUserMessageHandler.h"

#include "CAlert.h"
#include "HostSession.h"
#include "IWindowListUtils.h"
#include "IinVORNUIServices.h"
#include "inVORNPageItemIdentity.h"
#include "inVORNStringConversions.h"

#include <algorithm>

namespace {

UIDRef refOf(const dtpPageItem* pageItem) { return pageItem ? toUIDRef(dtpPageItemIDData(pageItem)) : UIDRef(); }

void showHostAlert(int32_t kind, const PMString& message) {
    if (kind == 0)
        CAlert::ErrorAlert(message);
    else if (kind == 1)
        CAlert::WarningAlert(message);
    else
        CAlert::InformationAlert(message);
}

}  // namespace

std::u16string inVORNUserMessageHandler::translate(const std::string& keyOrText) {
    return PMString(keyOrText.c_str()).Translated().GetText();
}

void inVORNUserMessageHandler::showAlert(int32_t kind, const std::u16string& text) { showHostAlert(kind, toPMString(text)); }

void inVORNUserMessageHandler::showKeyedAlert(int32_t kind, const std::string& keyOrText, const std::u16string& text) {
    const PMString keyed(keyOrText.c_str());
    // The key only where the host's tables give the text the log wrote.
    showHostAlert(kind, keyed.Translated().GetText() == text ? keyed : toPMString(text));
}

bool inVORNUserMessageHandler::askUser(const std::string& key, const std::string& button1, const std::string& button2,
                                       const std::string& button3, const dtpPageItem* pageItem,
                                       int32_t defaultAnswer, int32_t& answer) {
    InterfacePtr<IinVORNUIServices> services(GetUtilsBoss(), IID_IINVORNUISERVICES);
    // While a modal dialog is open the question cannot be shown: the caller alerts instead.
    Utils<IWindowListUtils> windows;
    std::vector<IWindowListUtils::WindowKind> list;
    if (windows) windows->GetWindows(list);
    bool modal = std::find(list.begin(), list.end(), IWindowListUtils::kModalDialog) != list.end();
    if (!services || modal) return false;
    services->setAlertResult(defaultAnswer);
    answer = services->showAlert(key.c_str(), button1.c_str(), button2.c_str(), button3.c_str(), refOf(pageItem));
    return true;
}

bool inVORNUserMessageHandler::confirm(const std::u16string& text) {
    return CAlert::ModalAlert(toPMString(text), PMString("OK"), PMString("Cancel"), PMString(), 1) == 1;
}

bool inVORNUserMessageHandler::confirmOverwrite(const std::u16string& text) {
    // "Keep" is the default button: only an answer of the user replaces the file.
    return CAlert::ModalAlert(toPMString(text), PMString("Overwrite"), PMString("Keep"), PMString(), 2) == 1;
}

void inVORNUserMessageHandler::selectPageItem(const dtpPageItem* pageItem) {
    InterfacePtr<IinVORNUIServices> services(GetUtilsBoss(), IID_IINVORNUISERVICES);
    if (services) services->selectPageItem(refOf(pageItem));
}
