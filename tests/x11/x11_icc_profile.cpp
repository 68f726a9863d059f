// Publishes a display profile as colour tools do on X11 ("ICC Profiles in X"):
// the file's bytes as the 8-bit CARDINAL property _ICC_PROFILE of the RandR
// output of that name, or of the root window. An empty file name deletes it.
//   x11_icc_profile FILE [OUTPUT]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <xcb/randr.h>
#include <xcb/xcb.h>

int main(int argc, char* argv[])
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s FILE [OUTPUT]\n", argv[0]);
        return 2;
    }
    std::vector<char> bytes;
    if (argv[1][0] != '\0') {
        std::ifstream file(argv[1], std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "cannot read %s\n", argv[1]);
            return 1;
        }
        bytes.assign(std::istreambuf_iterator<char>(file), {});
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    auto* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 12, "_ICC_PROFILE"), nullptr);
    const auto length = uint32_t(bytes.size());
    if (argc == 2) {
        if (bytes.empty())
            xcb_delete_property(c, root, atom->atom);
        else
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, atom->atom, XCB_ATOM_CARDINAL, 8,
                                length, bytes.data());
    } else {
        auto* resources = xcb_randr_get_screen_resources_current_reply(
            c, xcb_randr_get_screen_resources_current(c, root), nullptr);
        const xcb_randr_output_t* outputs =
            xcb_randr_get_screen_resources_current_outputs(resources);
        bool found = false;
        for (int i = 0; i < xcb_randr_get_screen_resources_current_outputs_length(resources); ++i) {
            auto* info = xcb_randr_get_output_info_reply(
                c, xcb_randr_get_output_info(c, outputs[i], resources->config_timestamp), nullptr);
            const std::string name(
                reinterpret_cast<const char*>(xcb_randr_get_output_info_name(info)),
                xcb_randr_get_output_info_name_length(info));
            std::free(info);
            if (name != argv[2])
                continue;
            found = true;
            if (bytes.empty())
                xcb_randr_delete_output_property(c, outputs[i], atom->atom);
            else
                xcb_randr_change_output_property(c, outputs[i], atom->atom, XCB_ATOM_CARDINAL, 8,
                                                 XCB_PROP_MODE_REPLACE, length, bytes.data());
        }
        std::free(resources);
        if (!found) {
            std::fprintf(stderr, "no output named %s\n", argv[2]);
            return 1;
        }
    }
    std::free(atom);
    // A round trip: the change is made before this program says it is.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    const bool failed = xcb_connection_has_error(c);
    xcb_disconnect(c);
    return failed ? 1 : 0;
}
