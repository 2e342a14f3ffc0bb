#pragma once
// The page of the images job: the built-in images and the server's user types through the
// object-type icon view (normal and highlighted), and asset previews with their fallbacks, as one
// panel drawn into HTML and PNG for a person.

#include <string>
#include <vector>

class IControlView;

namespace inVORNUIIconPage {
// Every user type of the server's type tree: the types of its standard icons and all below them,
// in tree order (at most kMaxUserTypes).
constexpr size_t kMaxUserTypes = 1000;
std::vector<std::u16string> serverUserTypes();
// The panel: the built-in images, the user types and "NoSuchIcon.gif" through icon views, then the
// previews of the asset file (when given), of no file and of a file no preview takes.
IControlView* makePanel(const std::vector<std::u16string>& userTypes, const std::u16string& assetFile,
                        const std::u16string& notAnImage);
// How the icon view shows the user type: its decoded GIF's size, a PNG, or the fallback.
std::string describeIcon(const std::u16string& userType);
}  // namespace inVORNUIIconPage
