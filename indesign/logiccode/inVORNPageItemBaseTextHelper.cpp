// The text operations shared by the host's text helpers.
#include "inVORNPageItemBaseTextHelper.h"

#include "CmdUtils.h"
#include "IStyleInfo.h"
#include "IStyleList.h"
#include "InterfacePtr.h"
#include "TextIDs.h"
#include "dtpLog.h"
#include "inVORNCompatUtils.h"
#include "inVORNLogicUtils.h"

// Looks up a paragraph style by name in a workspace's style list and, when it is missing, warns
// the user and runs a command that creates it. A style already there returns without any command.
// The UID of a new style comes from a second lookup, not from the command, so success still
// depends on the name being found.
UID inVORNPageItemBaseTextHelper::getStyleUID(const std::u16string& name, const UIDRef& workspace) {
    InterfacePtr<IStyleList> styles(workspace, IID_ISTYLELIST);
    UID style = inVORNCompatUtils::getParaStyleUID(styles.get(), name);
    if (style != kInvalidUID) return style;
    DTP_USER_ALERT_WITH_DETAIL("0xa7a00kVORNStyleNotFoundKey", name, dtpLog::kWarning);
    InterfacePtr<ICommand> createStyleCmd(CmdUtils::CreateCommand(kCreateParaStyleCmdBoss));
    InterfacePtr<IStyleInfo> createStyleData(createStyleCmd, IID_ISTYLEINFO);
    if (!DTP_ASSERT(createStyleCmd && createStyleData)) return kInvalidUID;
    createStyleData->SetName(name);
    createStyleData->SetKind(IStyleInfo::kParagraph);
    createStyleCmd->SetItemList(UIDList(workspace));
    if (!inVORNLogicUtils::processCommand(createStyleCmd.get())) return kInvalidUID;
    return inVORNCompatUtils::getParaStyleUID(styles.get(), name);
}
