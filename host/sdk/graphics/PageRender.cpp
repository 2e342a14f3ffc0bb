// The document's pages drawn through the preview's display list into cairo PDF or PNG surfaces.
#include "PageRender.h"

#include "DocumentModel.h"
#include "FileReplacement.h"
#include "GraphicsPort.h"
#include "HostLog.h"
#include "HostText.h"
#include "IAdornmentShape.h"
#include "IDataBase.h"
#include "IGeometry.h"
#include "IPageList.h"
#include "ImageSurface.h"
#include "InterfacePtr.h"
#include "PageDrawing.h"
#include "TransformUtils.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <cmath>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <system_error>
#include <thread>

namespace {

using Surface = ImageSurface::Surface;
using Cairo = ImageSurface::Context;

// The creation date every PDF carries, so that the same document gives the same bytes.
constexpr const char* kFixedCreationDate = "2000-01-01T00:00:00Z";

// Draws each page, white behind its items, with the page's top left at the context's origin.
// context gets the page's index and size and returns the context to draw into, or null to stop.
bool drawPages(IDataBase* db, const std::vector<UID>& pageUIDs, int32_t& pages,
               const std::function<cairo_t*(int32_t, const PMRect&)>& context) {
    pages = 0;
    GraphicsPort port;
    for (const UID page : pageUIDs) {
        InterfacePtr<IGeometry> geometry(db, page, IID_IGEOMETRY);
        if (!geometry) return false;
        const PMRect bounds = PasteboardBounds(geometry.get());
        cairo_t* cairo = context(pages, bounds);
        if (!cairo) return false;
        port.Clear();
        port.gsave();
        port.setgray(1);
        port.rectangle(bounds);
        port.fill();
        port.grestore();
        PageDrawing::DrawArea(db, DocumentModel::GetSpread(db, page), bounds, port,
                              IAdornmentShape::kSnapshotDrawFlag | PageDrawing::kPrintDrawFlag);
        cairo_save(cairo);
        cairo_translate(cairo, -bounds.left, -bounds.top);
        GraphicsPort::Replay(port.Items(), cairo);
        cairo_restore(cairo);
        ++pages;
    }
    return true;
}

// Runs work on a thread of its own while the caller waits, so that nothing runs alongside it. The
// thread allocates from an allocator arena of its own: cairo's many short-lived blocks then lie
// together instead of in the free space scattered through a large document's heap, where writing a
// PDF of a few hundred pages took half as long again. An exception of work reaches the caller; when
// no thread can be started, the caller's own does the work.
bool onWorkerThread(const std::function<bool()>& work) {
    bool result = false;
    std::exception_ptr failure;
    std::thread worker;
    try {
        worker = std::thread([&] {
            try {
                result = work();
            } catch (...) {
                failure = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        return work();
    }
    worker.join();
    if (failure) std::rethrow_exception(failure);
    return result;
}

// Hands cairo's PDF bytes on to the file's stream.
cairo_status_t writeToStream(void* closure, const unsigned char* data, unsigned int length) {
    std::ostream& out = *static_cast<std::ostream*>(closure);
    return out.write(reinterpret_cast<const char*>(data), length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

bool writePDF(IDataBase* db, std::ostream& out, const PageRender::PDFOptions& options, int32_t& pages,
              std::string& why) {
    Surface surface(cairo_pdf_surface_create_for_stream(writeToStream, &out, 0, 0));
    cairo_pdf_surface_restrict_to_version(surface.get(),
                                          options.version >= 15 ? CAIRO_PDF_VERSION_1_5 : CAIRO_PDF_VERSION_1_4);
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATE_DATE, kFixedCreationDate);
    if (!options.title.empty())
        cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, HostText::ToUTF8(options.title).c_str());
    Cairo cairo(cairo_create(surface.get()));
    bool started = false;
    const bool drawn = drawPages(db, options.pages, pages, [&](int32_t, const PMRect& bounds) {
        if (started) cairo_show_page(cairo.get());
        started = true;
        cairo_pdf_surface_set_size(surface.get(), bounds.Width(), bounds.Height());
        return cairo.get();
    });
    if (started) cairo_show_page(cairo.get());
    cairo.reset();
    cairo_surface_finish(surface.get());
    const cairo_status_t status = cairo_surface_status(surface.get());
    if (drawn && status == CAIRO_STATUS_SUCCESS) return true;
    why = drawn ? cairo_status_to_string(status) : "a page cannot be drawn";
    return false;
}

}  // namespace

std::vector<UID> PageRender::AllPages(IDataBase* db) {
    std::vector<UID> pages;
    InterfacePtr<IPageList> list(db, db ? db->GetRootUID() : kInvalidUID, IID_IPAGELIST);
    for (int32_t index = 0; list && index < list->GetPageCount(); ++index) pages.push_back(list->GetNthPageUID(index));
    return pages;
}

bool PageRender::WritePDF(IDataBase* db, const std::string& path, int32_t& pages) {
    PDFOptions options;
    options.pages = AllPages(db);
    return WritePDF(db, path, options, pages);
}

bool PageRender::WritePDF(IDataBase* db, const std::string& path, const PDFOptions& options, int32_t& pages) {
    std::string why;
    const bool written = onWorkerThread([&] {
        return FileReplacement::Write(
            path, [&](std::ostream& out, std::string& cause) { return writePDF(db, out, options, pages, cause); }, why);
    });
    if (!written) HostLog(0, "cannot write the PDF %s: %s", path.c_str(), why.c_str());
    return written;
}

bool PageRender::WritePNGs(IDataBase* db, const std::string& folder, int32_t& pages) {
    std::string why;
    if (!FileReplacement::CheckFolder(folder, why)) {
        pages = 0;
        HostLog(0, "cannot write the page images to %s: %s", folder.c_str(), why.c_str());
        return false;
    }
    Surface surface;
    Cairo cairo;
    std::string file;
    bool written = true;
    // Each page's surface is written when the next page starts, and after the last.
    const auto flush = [&] {
        if (!cairo) return;
        cairo.reset();
        if (!written) return;
        const std::string png = ImageSurface::EncodePNG(surface.get());
        std::string cause = "the page cannot be encoded";
        written = !png.empty() && FileReplacement::Write(file, png, cause);
        if (!written) why = file + ": " + cause;
    };
    const bool drawn = drawPages(db, AllPages(db), pages, [&](int32_t index, const PMRect& bounds) -> cairo_t* {
        flush();
        if (!written) return nullptr;
        surface.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(std::ceil(bounds.Width())),
                                                 static_cast<int>(std::ceil(bounds.Height()))));
        cairo.reset(cairo_create(surface.get()));
        file = (std::filesystem::path(folder) / ("page-" + std::to_string(index + 1) + ".png")).string();
        return cairo.get();
    });
    flush();
    if (!drawn || !written) {
        HostLog(0, "cannot write the page images to %s: %s", folder.c_str(), written ? "a page cannot be drawn" : why.c_str());
        return false;
    }
    return true;
}
