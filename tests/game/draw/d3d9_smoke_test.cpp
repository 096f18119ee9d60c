// A window with a Direct3D 9 device: clear it to a colour and read the pixel back.
#include <gtest/gtest.h>

#include <windows.h>
#include <d3d9.h>

namespace {

// Registers the class on each call without checking the result; a repeated registration fails, but
// the class from the first one still serves CreateWindowExA.
HWND CreateTestWindow(int width, int height) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = ::DefWindowProcA;
  wc.hInstance = ::GetModuleHandleA(nullptr);
  wc.lpszClassName = "D3D9_SMOKE";
  ::RegisterClassA(&wc);
  // AdjustWindowRectEx grows the rectangle from client size to outer size for this style, so the
  // client area comes out exactly width by height, as checked after creation.
  RECT rc = {0, 0, width, height};
  ::AdjustWindowRectEx(&rc, WS_OVERLAPPEDWINDOW, FALSE, 0);
  HWND wnd = ::CreateWindowExA(0, "D3D9_SMOKE", "smoke", WS_OVERLAPPEDWINDOW, 0, 0,
                               rc.right - rc.left, rc.bottom - rc.top, nullptr, nullptr,
                               wc.hInstance, nullptr);
  ::ShowWindow(wnd, SW_SHOW);
  return wnd;
}

TEST(D3D9Smoke, ClearAndReadBack) {
  HWND wnd = CreateTestWindow(320, 240);
  ASSERT_NE(wnd, nullptr);
  RECT client;
  ::GetClientRect(wnd, &client);
  EXPECT_EQ(client.right, 320);
  EXPECT_EQ(client.bottom, 240);

  IDirect3D9* d3d = ::Direct3DCreate9(D3D_SDK_VERSION);
  ASSERT_NE(d3d, nullptr);
  D3DPRESENT_PARAMETERS pp = {};
  pp.Windowed = TRUE;
  pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
  // X8R8G8B8 makes each pixel one 32-bit DWORD; the unused top byte is masked off when reading.
  pp.BackBufferFormat = D3DFMT_X8R8G8B8;
  pp.BackBufferWidth = 320;
  pp.BackBufferHeight = 240;
  pp.hDeviceWindow = wnd;
  IDirect3DDevice9* device = nullptr;
  HRESULT hr = d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, wnd,
                                 D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device);
  ASSERT_EQ(hr, D3D_OK);

  ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(0x33, 0x66, 0x99), 1.0f, 0),
            D3D_OK);
  // D3DRECT's right and bottom are exclusive: pixels 10 to 19 take the second colour, and (20, 20)
  // keeps the first.
  D3DRECT part = {10, 10, 20, 20};
  ASSERT_EQ(device->Clear(1, &part, D3DCLEAR_TARGET, D3DCOLOR_XRGB(0xFF, 0x00, 0x80), 1.0f, 0),
            D3D_OK);

  IDirect3DSurface9* back = nullptr;
  ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
  // A system-memory surface of the same size and format receives the back buffer through
  // GetRenderTargetData, which gives a readable copy of the render target.
  IDirect3DSurface9* copy = nullptr;
  ASSERT_EQ(device->CreateOffscreenPlainSurface(320, 240, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM,
                                                &copy, nullptr),
            D3D_OK);
  ASSERT_EQ(device->GetRenderTargetData(back, copy), D3D_OK);
  D3DLOCKED_RECT locked;
  ASSERT_EQ(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  auto pixel = [&](int x, int y) {
    // Pitch is the byte length of a row and can exceed 320 * 4, so rows are stepped by Pitch.
    const BYTE* row = static_cast<const BYTE*>(locked.pBits) + y * locked.Pitch;
    return reinterpret_cast<const DWORD*>(row)[x] & 0xFFFFFF;
  };
  EXPECT_EQ(pixel(0, 0), 0x336699u);
  EXPECT_EQ(pixel(319, 239), 0x336699u);
  EXPECT_EQ(pixel(10, 10), 0xFF0080u);
  EXPECT_EQ(pixel(19, 19), 0xFF0080u);
  EXPECT_EQ(pixel(20, 20), 0x336699u);
  copy->UnlockRect();

  EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);

  copy->Release();
  back->Release();
  device->Release();
  d3d->Release();
  ::DestroyWindow(wnd);
}

}  // namespace
