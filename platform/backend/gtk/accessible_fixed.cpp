// The top-level's GtkFixed and its accessible; see accessible_fixed.h.
#include "platform/backend/gtk/accessible_fixed.h"

#include "platform/backend/gtk/accessible_mirror.h"

#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>

extern "C" {

// GObject needs the parent's struct as the first member, so that one pointer serves as GtkFixed
// and QuorlinFixed alike. `window` stays 0 until newAccessibleFixed fills it in.
struct QuorlinFixed {
    GtkFixed parent;
    plat::Hwnd window;
    AtkObject* accessible; // weak: set once the accessible is made
    guint refresh; // the idle source of a pending refresh, 0 for none
};
struct QuorlinFixedClass {
    GtkFixedClass parent;
};

// The mirror is owned here. It is made by mirrorOf and deleted by disposeFixed or
// finalizeAccessible, whichever runs first; both set the field to null, so the second one deletes
// nothing.
struct QuorlinFixedAccessible {
    GtkContainerAccessible parent;
    plat::gtk::AccessibleMirror* mirror;
};
struct QuorlinFixedAccessibleClass {
    GtkContainerAccessibleClass parent;
};

// The macros also define the `..._parent_class` pointers used for chaining up, and expect the
// `_init` and `_class_init` functions at the end of the file under exactly these names.
G_DEFINE_TYPE(QuorlinFixedAccessible, quorlin_fixed_accessible, GTK_TYPE_CONTAINER_ACCESSIBLE)
G_DEFINE_TYPE(QuorlinFixed, quorlin_fixed, GTK_TYPE_FIXED)

} // extern "C"

namespace plat::gtk {

namespace {

QuorlinFixed* fixedOf(gpointer widget) { return reinterpret_cast<QuorlinFixed*>(widget); }
QuorlinFixedAccessible* accessibleOf(gpointer object)
{
    return reinterpret_cast<QuorlinFixedAccessible*>(object);
}

AtkObjectClass* parentAtkClass() { return ATK_OBJECT_CLASS(quorlin_fixed_accessible_parent_class); }

// The mirror, made and read at the first question; null once the widget is gone.
AccessibleMirror* mirrorOf(AtkObject* object)
{
    QuorlinFixedAccessible* self = accessibleOf(object);
    if (!self->mirror) {
        GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(object));
        if (!widget)
            return nullptr;
        self->mirror = new AccessibleMirror(object, fixedOf(widget)->window);
    }
    // Runs on every question but reads only once, so a mirror handed out here always has its
    // entries.
    self->mirror->ensureRead();
    return self->mirror;
}

gint fixedChildCount(AtkObject* object)
{
    gint natives = parentAtkClass()->get_n_children(object);
    AccessibleMirror* mirror = mirrorOf(object);
    return natives + (mirror ? mirror->childCount(0) : 0);
}

AtkObject* fixedChild(AtkObject* object, gint index)
{
    // Native children take the first indexes and the window's nodes follow. With 2 natives, index
    // 1 goes to the parent class and index 3 becomes child 1 of the mirror's root.
    gint natives = parentAtkClass()->get_n_children(object);
    if (index < natives)
        return parentAtkClass()->ref_child(object, index);
    AccessibleMirror* mirror = mirrorOf(object);
    AtkObject* child = mirror ? mirror->child(0, index - natives) : nullptr;
    // ref_child must return a reference that the caller owns, while the mirror's child() adds
    // none.
    return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

void initializeAccessible(AtkObject* object, gpointer data)
{
    // The parent class goes first, as it ties the accessible to the widget in `data`, which
    // mirrorOf later asks for.
    parentAtkClass()->initialize(object, data);
    atk_object_set_role(object, ATK_ROLE_PANEL);
    QuorlinFixed* fixed = fixedOf(data);
    fixed->accessible = object;
    // The widget holds no reference, so GObject clears the field when the accessible dies. Without
    // this, refreshWhenIdle and disposeFixed would follow a dangling pointer.
    g_object_add_weak_pointer(G_OBJECT(object), reinterpret_cast<gpointer*>(&fixed->accessible));
}

void finalizeAccessible(GObject* object)
{
    QuorlinFixedAccessible* self = accessibleOf(object);
    delete self->mirror;
    self->mirror = nullptr;
    G_OBJECT_CLASS(quorlin_fixed_accessible_parent_class)->finalize(object);
}

gboolean refreshWhenIdle(gpointer data)
{
    QuorlinFixed* fixed = fixedOf(data);
    // Cleared before the work: this source ends with the return below, and a change reported
    // during the refresh must be able to queue a new one.
    fixed->refresh = 0;
    if (fixed->accessible) {
        if (AccessibleMirror* mirror = accessibleOf(fixed->accessible)->mirror)
            mirror->refresh();
    }
    return G_SOURCE_REMOVE;
}

// Dispose may run more than once on one object, so each step is guarded by a field that it resets.
void disposeFixed(GObject* object)
{
    QuorlinFixed* fixed = fixedOf(object);
    if (fixed->refresh) {
        // The idle source holds a bare pointer to the widget and no reference, so it must not
        // outlive it.
        g_source_remove(fixed->refresh);
        fixed->refresh = 0;
    }
    if (fixed->accessible) {
        QuorlinFixedAccessible* accessible = accessibleOf(fixed->accessible);
        // The window is going: its nodes answer as defunct from now on.
        delete accessible->mirror;
        accessible->mirror = nullptr;
        // The weak pointer's location lies inside the widget. If it stayed registered and the
        // accessible lived longer, GObject would later write null into freed memory.
        g_object_remove_weak_pointer(
            G_OBJECT(fixed->accessible), reinterpret_cast<gpointer*>(&fixed->accessible));
        fixed->accessible = nullptr;
    }
    G_OBJECT_CLASS(quorlin_fixed_parent_class)->dispose(object);
}

} // namespace

GtkWidget* newAccessibleFixed(Hwnd window)
{
    GtkWidget* widget = GTK_WIDGET(g_object_new(quorlin_fixed_get_type(), nullptr));
    fixedOf(widget)->window = window;
    return widget;
}

// Several reports before the main loop is idle cost one reading: the first queues the source, and
// the others see `refresh` set and return.
void accessibleFixedChanged(GtkWidget* widget)
{
    QuorlinFixed* fixed = fixedOf(widget);
    // Nobody has read the tree: there is nothing to announce.
    if (!fixed->accessible || !accessibleOf(fixed->accessible)->mirror || fixed->refresh)
        return;
    fixed->refresh = g_idle_add(refreshWhenIdle, fixed);
}

} // namespace plat::gtk

extern "C" {

static void quorlin_fixed_accessible_init(QuorlinFixedAccessible* self) { self->mirror = nullptr; }

static void quorlin_fixed_accessible_class_init(QuorlinFixedAccessibleClass* klass)
{
    G_OBJECT_CLASS(klass)->finalize = plat::gtk::finalizeAccessible;
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->initialize = plat::gtk::initializeAccessible;
    atk->get_n_children = plat::gtk::fixedChildCount;
    atk->ref_child = plat::gtk::fixedChild;
}

static void quorlin_fixed_init(QuorlinFixed* self)
{
    self->window = 0;
    self->accessible = nullptr;
    self->refresh = 0;
}

static void quorlin_fixed_class_init(QuorlinFixedClass* klass)
{
    G_OBJECT_CLASS(klass)->dispose = plat::gtk::disposeFixed;
    // Makes GTK create a QuorlinFixedAccessible when this widget's accessible is first asked for;
    // initializeAccessible then runs with the widget as its data.
    gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(klass), quorlin_fixed_accessible_get_type());
}

} // extern "C"
