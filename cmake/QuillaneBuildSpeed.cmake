include(CheckLinkerFlag)

# lld links the big programs several times faster than the default linker; without it (the
# program-only set-up does not install it) the default one is used.
option(QUILLANE_LLD "Link with lld when the compiler can" ON)
if(QUILLANE_LLD)
  check_linker_flag(CXX -fuse-ld=lld QUILLANE_HAS_LLD)
  if(QUILLANE_HAS_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# The debug information of the test build stays in .dwo files beside the objects: the linker
# then copies a tenth of the bytes, and the debugger still finds it.
option(QUILLANE_SPLIT_DWARF "Keep the test build's debug information out of the link" ON)
if(QUILLANE_TESTS)
  if(QUILLANE_SPLIT_DWARF)
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-gsplit-dwarf>)
  endif()
  # A test program uses the shared libraries through the loader: changing one never relinks it.
  set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
  # The static copies of the libraries only name their objects (thin archives): nothing is copied.
  set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endif()

# The Qt headers nearly every file includes, compiled once per kind: <kind> is core (Qt Core and
# Gui only, for quillane_core), widgets (the other two libraries), tests (the test support library
# and every test program over the windows) or core_tests (the core's test programs and their
# support). The first target of a kind compiles the header; the others of that kind reuse it, since
# a precompiled header costs as much as a dozen files to make.
option(QUILLANE_PCH "Precompile the common Qt headers" ON)
function(quillane_precompile_headers target kind)
  if(NOT QUILLANE_PCH)
    return()
  endif()
  if(kind MATCHES "tests$")
    # Qt Test names each target's own folders in two macros, which QTest's header reads: one value
    # for all (none; no test looks for its data that way) lets them share the header.
    target_compile_options(${target} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
    # A test program's moc file is empty (a test declaring a Q_OBJECT in a header still builds, only
    # slower): loading the header would cost it two seconds for nothing.
    get_target_property(bindir ${target} BINARY_DIR)
    set_source_files_properties(${bindir}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
                                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
  get_property(owner GLOBAL PROPERTY QUILLANE_PCH_OWNER_${kind})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
    return()
  endif()
  set_property(GLOBAL PROPERTY QUILLANE_PCH_OWNER_${kind} ${target})
  set(headers <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject> <QString>
              <QStringList> <QTimer> <QColor> <QImage> <QPainter> <functional> <memory> <vector>)
  if(NOT kind MATCHES "^core")
    list(APPEND headers <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGroupBox> <QKeyEvent>
         <QLabel> <QLineEdit> <QMenu> <QMouseEvent> <QPlainTextEdit> <QPushButton> <QRadioButton> <QStyle>
         <QToolButton> <QWidget>)
  endif()
  if(kind STREQUAL tests)
    list(APPEND headers <QTest> <QSignalSpy> <gtest/gtest.h>)
  elseif(kind STREQUAL core_tests)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
