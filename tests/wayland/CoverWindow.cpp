// A plain window for the tests to raise over the game: it fills its area
// with one grey and prints one line per input it receives ("press X Y",
// "release X Y", "key NAME"), after "shown" once it is on the screen.
//
//   quibblo-cover-window WIDTH HEIGHT

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>

namespace {

gboolean OnDraw(GtkWidget*, cairo_t* cairo, gpointer) {
    cairo_set_source_rgb(cairo, 0.16, 0.16, 0.16);
    cairo_paint(cairo);
    return TRUE;
}

gboolean OnButton(GtkWidget*, GdkEventButton* event, gpointer) {
    std::printf("%s %d %d\n", event->type == GDK_BUTTON_PRESS ? "press" : "release", static_cast<int>(event->x),
                static_cast<int>(event->y));
    std::fflush(stdout);
    return TRUE;
}

gboolean OnKey(GtkWidget*, GdkEventKey* event, gpointer) {
    std::printf("key %s\n", gdk_keyval_name(event->keyval));
    std::fflush(stdout);
    return TRUE;
}

void OnShown(GtkWidget*, gpointer) {
    std::printf("shown\n");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: quibblo-cover-window WIDTH HEIGHT\n");
        return 2;
    }
    gtk_init(&argc, &argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Cover");
    gtk_window_set_default_size(GTK_WINDOW(window), std::atoi(argv[1]), std::atoi(argv[2]));
    gtk_widget_add_events(window, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_KEY_PRESS_MASK);
    g_signal_connect(window, "draw", G_CALLBACK(OnDraw), nullptr);
    g_signal_connect(window, "button-press-event", G_CALLBACK(OnButton), nullptr);
    g_signal_connect(window, "button-release-event", G_CALLBACK(OnButton), nullptr);
    g_signal_connect(window, "key-press-event", G_CALLBACK(OnKey), nullptr);
    g_signal_connect(window, "map", G_CALLBACK(OnShown), nullptr);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
