// The notification-area icons; see gtk_tray.h.
#include "platform/backend/gtk/gtk_tray.h"

#include "platform/backend/gtk/gtk_backend.h"
#include "platform/backend/gtk/icon_pixels.h"
#include "platform/backend/gtk/native_text.h"
#include "platform/backend/gtk/sni_item.h"
#include "platform/core/input.h"
#include "platform/core/message_queue.h"
#include "platform/core/messages.h"
#include "platform/shell/icon.h"

#include <gtk/gtk.h>

namespace plat::gtk {

namespace {

constexpr uint32_t WM_MBUTTONUP = 0x0208;

Point pointerPosition()
{
    gint x = 0;
    gint y = 0;
    GdkDisplay* display = gdk_display_get_default();
    if (GdkSeat* seat = display ? gdk_display_get_default_seat(display) : nullptr) {
        if (GdkDevice* pointer = gdk_seat_get_pointer(seat))
            gdk_device_get_position(pointer, nullptr, &x, &y);
    }
    return Point { x, y };
}

} // namespace

class GtkTray::Icon final : public SniItem::Listener {
public:
    Icon(GtkBackend& backend, const TrayIconData& data, uint32_t serial)
        : m_backend(backend)
        , m_data(data)
    {
        std::string error;
        m_sni = SniItem::publish(*this, serial, error);
        refresh();
        // Without a bus the XEmbed tray shows the icon for good; with one, until a
        // watcher takes the item (the watch reports at once when there is none).
        showStatusIcon(m_sni == nullptr);
    }

    ~Icon() override
    {
        m_sni.reset();
        showStatusIcon(false);
    }

    void update(const TrayIconData& data)
    {
        m_data = data;
        refresh();
    }

    Shown shown() const
    {
        if (m_sni && m_sni->watched())
            return Shown::StatusNotifier;
        return m_statusIcon ? Shown::StatusIcon : Shown::Pending;
    }

    std::string busName() const { return m_sni ? m_sni->busName() : std::string(); }

    void sniClicked(SniItem::Click click, Point at) override
    {
        switch (click) {
        case SniItem::Click::Primary:
            report(WM_LBUTTONUP, at);
            break;
        case SniItem::Click::Secondary:
            report(WM_MBUTTONUP, at);
            break;
        case SniItem::Click::Context:
            report(WM_RBUTTONUP, at);
            break;
        }
    }

    void sniWatched(bool watched) override { showStatusIcon(!watched); }

private:
    void refresh()
    {
        const std::vector<uint8_t>* bytes = iconFileBytes(m_data.icon);
        m_images = bytes ? decodeIconImages(*bytes) : std::vector<RgbaImage> {};
        m_tip = splitTip(m_data.tip);
        if (m_sni) {
            m_sni->setTip(m_tip.title, m_tip.body);
            m_sni->setIcon(m_images);
        }
        if (m_statusIcon)
            refreshStatusIcon();
    }

    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    void refreshStatusIcon()
    {
        const auto& pixbufs = m_backend.iconPixbufs(m_data.icon);
        if (!pixbufs.empty())
            gtk_status_icon_set_from_pixbuf(m_statusIcon, pixbufs.front().get());
        std::string tip = m_tip.body.empty() ? m_tip.title : m_tip.title + "\n" + m_tip.body;
        gtk_status_icon_set_tooltip_text(m_statusIcon, tip.c_str());
        gtk_status_icon_set_title(m_statusIcon, m_tip.title.c_str());
    }

    void showStatusIcon(bool show)
    {
        if (show == (m_statusIcon != nullptr))
            return;
        if (show) {
            m_statusIcon = gtk_status_icon_new();
            refreshStatusIcon();
            g_signal_connect(m_statusIcon, "activate", G_CALLBACK(onActivate), this);
            g_signal_connect(m_statusIcon, "popup-menu", G_CALLBACK(onPopupMenu), this);
            gtk_status_icon_set_visible(m_statusIcon, TRUE);
        } else {
            g_signal_handlers_disconnect_by_data(m_statusIcon, this);
            gtk_status_icon_set_visible(m_statusIcon, FALSE);
            g_object_unref(m_statusIcon);
            m_statusIcon = nullptr;
        }
    }
    G_GNUC_END_IGNORE_DEPRECATIONS

    static void onActivate(GtkStatusIcon*, gpointer data)
    {
        static_cast<Icon*>(data)->report(WM_LBUTTONUP, {});
    }

    static void onPopupMenu(GtkStatusIcon*, guint, guint, gpointer data)
    {
        static_cast<Icon*>(data)->report(WM_RBUTTONUP, {});
    }

    // The pointer is where the click was, so a menu opened "at the pointer" opens
    // there; then the window hears of the click through its queue.
    void report(uint32_t pointerMessage, Point at)
    {
        TrayIconData data = m_data;
        if (at == Point {})
            at = pointerPosition();
        pointerMove(at.x, at.y);
        if (data.callbackMessage != 0)
            postMessage(data.window, data.callbackMessage, data.id, static_cast<Lparam>(pointerMessage));
    }

    GtkBackend& m_backend;
    TrayIconData m_data;
    std::unique_ptr<SniItem> m_sni;
    GtkStatusIcon* m_statusIcon = nullptr;
    std::vector<RgbaImage> m_images;
    TipLines m_tip;
};

GtkTray::GtkTray(GtkBackend& backend)
    : m_backend(backend)
{
}

GtkTray::~GtkTray() = default;

int32_t GtkTray::apply(TrayOperation operation, const TrayIconData& data)
{
    auto key = std::make_pair(data.window, data.id);
    auto it = m_icons.find(key);
    switch (operation) {
    case TrayOperation::Add:
        if (it != m_icons.end())
            return 0;
        m_icons[key] = std::make_unique<Icon>(m_backend, data, ++m_serial);
        return 1;
    case TrayOperation::Modify:
        if (it == m_icons.end())
            return 0;
        it->second->update(data);
        return 1;
    case TrayOperation::Delete:
        if (it == m_icons.end())
            return 0;
        m_icons.erase(it);
        return 1;
    }
    return 0;
}

GtkTray::Shown GtkTray::shownAs(Hwnd window, uint32_t id) const
{
    auto it = m_icons.find(std::make_pair(window, id));
    return it == m_icons.end() ? Shown::Absent : it->second->shown();
}

std::string GtkTray::busName(Hwnd window, uint32_t id) const
{
    auto it = m_icons.find(std::make_pair(window, id));
    return it == m_icons.end() ? std::string() : it->second->busName();
}

} // namespace plat::gtk
