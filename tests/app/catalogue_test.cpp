// Tests of the built-in catalogue: the compiled-in texts as parsed into regionTable
// and stationTable (sizes, names, telling rows, label and URL forms, hosts), the
// splitting and the display rule for labels, and that tools/gen_catalogue.py still
// produces the committed texts byte for byte.
#include "app/catalogue.h"
#include "app/globals.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// [SECTION] Expected data

struct RegionExpectation {
    const char* name;
    int stationCount;
    const char* stationNames; // "; " between names
};

// Every region with its stations, in catalogue order.
const RegionExpectation expectedRegions[] = {
    { "中央", 38,
        "音乐之声; 中国之声; 经济之声; 都市之声; 文艺之声; 娱乐广播; 中华之声; 华夏之声; 神州之声; 华夏双语; "
        "银河台; 老年之声; 民族之声; 维语广播; CRI怀旧金曲; CRI都市流行; CRI环球资讯; CRI轻松调频; CRI Hit "
        "Fm; CRI写意民谣; CRI英语漫听电台; CRI Music Mix; CRI巅峰体坛; CRI客家之声; CRI闽南之音; CRI Office "
        "Radio; CRI国际在线; CRI Easy FM; CRI Capital Service 2; CRI Capital Service 1; CRI Round the Clock; "
        "CRI Nairobi 91.9 FM; CRI Perth 104.9FM; CRI Vientiane 93.0 FM; 银河台相声小品频道; "
        "银河台大众评书频道; 银河台古典音乐频道; 银河台中国民乐频道" },
    { "网络", 26,
        "青檬音乐台; wradio口袋电台; AsiaFM亚洲联播网; 地铁0号线; 广东青少年网络电台; 黑皮驴声; "
        "花开网络电台; 话匣子电台; 华宇之声网络电台; Ibox网络电台; 积木音乐台; 九九网络电台; 开心果网络电台; "
        "猫扑网络电台; 清晨音乐电台; 青大在线网络电台; 青苹果音乐台; 珊瑚虫之声; 时尚NJ吧网络电台; "
        "糖罐子网络电台; 中国同志之声; 中国校园之声; OnFM线上音乐台; 心痛 FM; 萤火虫网络电台; "
        "子夜声线网络电台" },
    { "北京", 18,
        "北京音乐广播; 北京怀旧金曲; 北京新闻广播; 北京长书广播; 北京文艺广播; 北京交通广播; 北京故事广播; "
        "北京欢乐时光; 北京体育广播; 北京教学广播; 北京外语广播; 北京古典音乐; 北京戏曲曲艺; 北京通俗音乐; "
        "北京爱家广播; 北京城管广播; 北京Hit Fm; 顺义人民广播电台" },
    { "上海", 7,
        "上海都市792; 上海体育广播; 上海交通广播; 上海经典947; 上海戏剧调频; 上海浦江之声; "
        "上海奉贤人民广播" },
    { "天津", 16,
        "天津相声广播; 天津小说广播; 天津交通广播; 天津音乐广播; 天津新闻广播; 天津文艺广播; 天津经济广播; "
        "天津娱乐广播; 天津生活广播; 天津戏曲广播; 天津滨海广播; 天津古典音乐; 天津音乐中波; 天津外语广播; "
        "天津区县广播; 天津新闻中波" },
    { "广东", 51,
        "广东音乐之声; 广东城市之声; 广东新闻频道; 广东南粤之声; 广东南方生活; 广东文体广播; 广东卫星广播; "
        "宝安广播缤纷1043; 宝安广播流连1015; 潮州戏曲频道; 潮州综合频道; 东莞交通音乐台; 东莞新闻综合; "
        "佛山飞跃电台; 佛山真爱电台; 佛山千色电台; 佛山缤纷电台; 佛山顺德电台; 佛山畅游电台; "
        "广州汽车音乐电台; 广州交通电台; 广州新闻电台; 广州花都广播; 广州青少年广播; 鹤山电台; 怀集网络电台; "
        "怀集音乐之声; 江门旅游音乐; 江门新闻综合; 揭阳广播1套; 揭阳广播2套; 开平飞扬广播; 连州广播电台; "
        "清远电台; 汕头生活之声; 汕头交通音乐之声; 汕头新闻资讯之声; 深圳新闻广播; 深圳交通广播; "
        "深圳生活广播; 吴川人民广播; 羊城交通电台; 阳江音乐台; 阳江新闻资讯台; 湛江遂溪电台; 肇庆网络电台; "
        "中山环保旅游; 中山广播电台; 珠海交通文艺; 珠海新闻广播; 珠江经济台" },
    { "浙江", 33,
        "杭州西湖之声; 杭州交通广播; 杭州新闻广播; 杭州新闻谈话台; 悦动之音广播电台; 湖州都市文艺频率; "
        "湖州交通经济频率; 湖州新闻综合频率; 嘉兴交通经济频率; 嘉兴新闻综合频率; 嘉兴城乡生活频率; "
        "金华交通广播; 金华财富音乐广播; 金华新闻广播; 乐清人民广播电台; 宁波音乐广播; 宁波交通广播; "
        "宁波经济广播; 宁波新闻广播; 宁波YesRadio; 宁波老少广播; 千岛湖之声; 瑞安人民广播; 绍兴县广播电台; "
        "温州经济生活; 温州音乐之声; 温州交通广播; 温州新闻广播; 萧山调频广播; 萧山有线广播; 义乌人民广播; "
        "玉环人民广播电台; 舟山人民广播" },
    { "江苏", 65,
        "江苏经典流行音乐; 江苏音乐广播; 江苏财经广播; 江苏故事频率; 江苏新闻综合广播; 江苏文艺广播; "
        "江苏金陵之声; 江苏健康广播; 江苏交通广播; 江苏新闻广播; 南京交通频率; 南京汽车音乐频率; "
        "南京体育频率; 南京My Fm; 南京经济频率; 南京新闻频率; 南京曲艺广播; 南京新闻台; 南京经济台; "
        "南京城管频率; 南京城市管理广播; 常熟交通音乐; 常熟经济服务; 常熟新闻综合; 常州交通频率; "
        "常州城市频率; 常州资讯娱乐; 常州戏曲频率; 常州汽车频率; 常州怀旧频率; 常州生活健康; 常州新闻综合; "
        "丹阳交通音乐频率; 丹阳新闻综合频率; 江阴汽车广播; 江阴新闻广播; 南通交通频率; 南通财经频率; "
        "南通新闻频率; 南通音乐频率; 南通生活频率; 邳州人民广播; 苏州音乐广播; 苏州故事广播; 苏州交通广播; "
        "苏州新闻广播; 苏州生活广播; 泰州交通广播; 泰州城市广播; 泰州新闻广播; 武进人民广播电台; "
        "无锡音乐频率; 无锡江南之声; 无锡都市生活; 无锡经济频率; 无锡交通频率; 无锡新闻频率; 徐州生活广播; "
        "徐州交通广播; 徐州音乐广播; 徐州新闻广播; 徐州文艺广播; 扬州交通广播; 扬州新闻广播; 扬州经济广播" },
    { "重庆", 1, "开县人民广播电台" },
    { "黑龙江", 10,
        "哈尔滨交通广播; 哈尔滨音乐广播; 哈尔滨文艺广播; 哈尔滨城市之声; 哈尔滨新闻广播; 哈尔滨经济广播; "
        "黑河人民广播; 华宇之声; 牡丹江新闻台; 牡丹江都市生活" },
    { "吉林", 27,
        "吉林交通广播; 吉林故事广播; 吉林新闻广播; 吉林都市110; 吉林音乐广播; 吉林资讯广播; 吉林经济广播; "
        "吉林乡村广播; 吉林旅游893; 吉林健康娱乐广播; 吉林亲爱603; 吉林教育广播; 长春交通之声; 长春都市动听; "
        "长春MYFM88.0; 吉林市交通频率; 吉林市松花江之声; 吉林市新闻频率; 四平大众评书广播; 四平交通文艺广播; "
        "四平新闻综合广播; 通化评书广播; 通化都市广播; 通化交通广播; 通化新闻广播; 延广交通文艺台; "
        "长白山旅游交通之声" },
    { "辽宁", 32,
        "大连交通广播; 大连都市广播; 大连体育广播; 大连彩虹网络台; 大连少儿广播; 大连新闻广播; 大连财经广播; "
        "大连新城市广播; 丹东生活娱乐频率; 丹东新闻频率; 丹东交通频率; 丹东黄海之声; 抚顺音乐台; 抚顺新闻台; "
        "抚顺交通台; 辽阳评书戏曲广播; 辽阳交通文艺广播; 辽阳音乐广播; 辽阳新闻广播; 盘锦长书戏曲广播; "
        "盘锦生活娱乐广播; 盘锦交通文艺广播; 盘锦新闻广播; 盘山电台949; 盘山电台939; 沈阳交通广播; "
        "沈阳都市广播; 沈阳文艺广播; 沈阳新闻广播; 沈阳经济广播; 沈阳体育休闲广播; 沈阳大耳广播秀" },
    { "山东", 35,
        "菏泽之声; 菏泽都市之声; 济南音乐广播; 济南交通广播; 济南故事广播; 济南文艺广播; 济南经济广播; "
        "济南新闻广播; 济宁娱乐频率; 济宁交通文艺频率; 济宁新闻频率; 济宁经济生活频率; 青岛交通频道; "
        "青岛新闻广播; 青岛文艺频道; 青岛经济频道; 潍坊音乐广播; 潍坊交通音乐频率; 潍坊新闻频率; "
        "潍坊健康娱乐频率; 潍坊经济生活频率; 烟台音乐频道; 烟台交通频道; 烟台新闻频道; 烟台经济频道; "
        "枣庄生活娱乐广播; 枣庄音乐广播; 枣庄交通文艺广播; 枣庄新闻综合广播; 淄博音乐广播; 淄博交通文艺频道; "
        "淄博经济频道; 淄博新闻频道; 邹平故事音乐频道; 邹平新闻交通频道" },
    { "山西", 7,
        "山西文艺广播; 晋城新闻综合频率; 晋城交通健康频率; 太原音乐广播; 太原交通广播; 运城新闻综合频道; "
        "运城交通文艺频道" },
    { "陕西", 16,
        "陕西音乐广播; 陕西交通广播; 陕西青春调频; 陕西秦腔广播; 陕西都市广播; 陕西故事广播; 陕西经济广播; "
        "陕西农村广播; 陕西戏曲广播; 陕西新闻广播; 汉中音乐广播; 西安音乐广播; 西安交通广播; 西安新闻广播; "
        "西安资讯广播; 西安综艺广播" },
    { "河北", 26,
        "河北音乐广播; 河北文艺广播; 河北交通广播; 河北新闻广播; 河北经济广播; 河北生活广播; 河北农村广播; "
        "河北旅游广播; 邯郸戏曲长书; 邯郸新闻综合; 邯郸交通广播; 邯郸经济文艺; 廊坊长书广播; "
        "廊坊戏曲曲艺频道; 廊坊新闻综合广播; 石家庄长书台; 石家庄音乐台; 石家庄交通台; 石家庄经济台; "
        "石家庄新闻台; 唐山曹妃甸之声; 唐山音乐广播; 唐山交通文艺广播; 唐山新闻综合广播; 唐山经济生活广播; "
        "唐山文化娱乐广播" },
    { "河南", 37,
        "河南音乐广播; 河南Myradio; 河南交通广播; 河南戏曲广播; 河南新闻广播; 河南经济广播; 河南农村广播; "
        "河南教育广播; 河南旅游广播; 河南真情故事; 河南聊寄心事; 河南生活调频; 河南魅力无限; 河南开卷三十分; "
        "开封交通广播; 开封经济广播; 开封新闻广播; 开封新农村广播; 洛阳交通广播; 洛阳经济广播; 洛阳新闻广播; "
        "南阳交通音乐广播; 南阳文艺生活频率; 南阳综合频率; 南阳新闻频率; 濮阳交通之声; 商丘交通频道; "
        "商丘都市频道; 商丘新闻频道; 郑州音乐广播; 郑州故事广播; 郑州新闻广播; 郑州都市广播; 郑州经济广播; "
        "郑州女性时空; 郑州文娱广播; 郑州新闻广播" },
    { "湖北", 22,
        "湖北音乐广播; 湖北交通广播; 湖北经济广播; 湖北生活广播; 湖北阳光调频广播; 湖北之声; 黄冈人民广播; "
        "黄石交通经济台; 黄石汽车广播; 黄石新闻频率; 荆门交通音乐台; 荆门城市生活台; 荆门新闻综合台; "
        "荆州交通台; 荆州新闻台; 荆州汽车台; 襄阳交通广播; 襄阳汽车广播; 襄阳新闻广播; 宜昌交通音乐广播; "
        "宜昌都市生活广播; 宜昌新闻综合广播" },
    { "湖南", 16,
        "湖南音乐之声; 湖南文艺频道; 湖南交通频道; 湖南金鹰之声; 湖南乡村之声; 湖南新闻广播; 湖南经济频道; "
        "湖南旅游频道; 长沙品味音乐广播; 长沙交通音乐广播; 长沙城市之音; 长沙新闻广播; 长沙快乐886; "
        "岳阳快乐1045; 岳阳新闻交通频道; 株洲交通频道" },
    { "海南", 4, "海南新闻广播; 海南国际旅游岛; 海南交通广播; 海南文艺广播" },
    { "江西", 18,
        "江西音乐广播; 江西交通广播; 江西新闻广播; 江西MY FM 96.9; 江西都市广播; 江西民生广播; 江西农村广播; "
        "江西成功922电台; 江西游友之声; 南昌音乐故事广播; 南昌交通音乐频率; 南昌财富之声频率; "
        "南昌新闻综合频率; 青山湖之声; 上饶交通音乐; 上饶新闻综合; 鹰潭交通广播; 鹰潭新闻广播" },
    { "广西", 14,
        "广西音乐广播; 广西交通广播; 广西私家车广播; 广西女主播电台; 广西新闻综合广播; 广西北部湾之声; "
        "百色人民广播; 桂林飞扬广播; 桂林新闻综合广播; 南宁大学生互动电台; 钦州音乐广播; 钦州新闻广播; "
        "玉林交通音乐; 玉林新闻综合" },
    { "云南", 20,
        "云南香格里拉之声; 云南音乐广播; 云南交通之声; 云南经济广播; 云南少儿广播; 云南新闻广播; "
        "云南教育广播; 云南民族广播; 云南农村广播; 云南FM99; 保山人民广播电台; 大理苍洱调频; 德宏孔雀之声; "
        "红河综合广播; 昆明都市调频; 昆明汽车广播; 昆明阳光频率; 丽江人民广播; 普洱茶都调频; 普洱茶都之声" },
    { "内蒙古", 20,
        "敕勒川之声-爱车资讯; 内蒙古交通之声; 内蒙古音乐之声; 内蒙古评书曲艺; 内蒙古经济生活; "
        "内蒙古新闻广播; 内蒙古蒙古语广播; 内蒙古汉语广播; 内蒙古绿野之声; 包头交通文艺广播; "
        "包头生活娱乐广播; 包头城乡音乐广播; 包头新闻综合广播; 巴彦淖尔河套之声; 巴彦淖尔城市之声; "
        "巴彦淖尔黄河之声; 赤峰交通广播; 赤峰文艺广播; 赤峰汉语广播; 赤峰蒙语广播" },
    { "四川", 11,
        "成都交通广播; 成都经济广播; 成都文化休闲广播; 成都新闻广播; 成都飞跃调频; 乐山新闻综合广播; "
        "南充人民广播; 攀枝花音乐生活; 攀枝花新闻综合; 自贡盐都音乐台; 自贡人民广播电台" },
    { "贵州", 4, "贵阳女性频率(RP); 贵阳电台交通频率; 贵阳音乐之声SimulRadio; 贵阳电台新闻频率" },
    { "宁夏", 4, "宁夏交通广播; 宁夏经济广播; 宁夏都市广播; 宁夏新闻广播" },
    { "甘肃", 11,
        "甘肃交通广播; 甘肃都市调频; 甘肃新闻综合广播; 甘肃经济广播; 甘肃农村广播; 甘肃少儿广播; "
        "白银广播新闻综合; 兰州音乐广播; 兰州新闻综合; 兰州生活文艺; 武威人民广播电台" },
    { "青海", 1, "青海藏语频率(RP)" },
    { "西藏", 4, "西藏都市生活; 汉语新闻综合; 藏语康巴(方言); 藏语新闻综合" },
    { "新疆", 19,
        "新疆交通广播; 新疆新闻广播; 新疆故事广播; 新疆城市广播; 新疆维语广播; 新疆综合广播; 新疆汉语广播; "
        "新疆蒙语广播; 新疆哈语广播; 新疆柯语广播; 克拉玛依都市调频; 克拉玛依维语广播; 克拉玛依新闻频率; "
        "乌鲁木齐旅游音乐; 乌鲁木齐交通广播; 乌鲁木齐新闻广播; 乌鲁木齐经济广播; 乌鲁木齐维语广播; "
        "乌鲁木齐综合广播" },
    { "安徽", 34,
        "安徽小说评书广播; 安徽音乐广播; 安徽交通广播; 安徽戏曲广播; 安徽新闻综合广播; 安徽生活广播; 安徽MY "
        "FM 96.1; 安徽经济广播; 安徽农村广播; 安徽旅游广播; 安庆故事广播; 安庆交通音乐广播; "
        "安庆新闻综合广播; 蚌埠经济生活广播; 池州人民广播; 池州交通旅游广播; 滁州文艺故事频道; "
        "滁州新闻综合频道; 滁州交通音乐频道; 阜阳交通广播; 阜阳新闻广播; 阜阳经济广播; 合肥故事广播; "
        "合肥汽车音乐电台; 合肥交通广播; 合肥新闻综合广播; 淮北交通广播; 淮北经济生活广播; 淮北新闻广播; "
        "马鞍山生活故事广播; 马鞍山交通音乐广播; 马鞍山新闻综合广播; 芜湖交通经济广播; 芜湖新闻综合广播" },
    { "福建", 25,
        "福建音乐广播; 福建都市广播; 福建新闻广播; 福建经济广播; 福建交通广播; 福建华艺广播; 福建东南在线; "
        "德化人民广播; 福州音乐广播; 福州交通广播; 福州新闻广播; 海峡之声巴士广播; 海峡之声闽南话广播; "
        "海峡之声新闻广播; 海峡之声汽车生活广播; 南平人民广播; 石狮广播电台; 厦门音乐广播; 厦门闽南之声; "
        "厦门经济交通; 厦门新闻广播; 厦门旅游频道; 漳浦人民广播; 漳州综合广播; 漳州文艺广播" },
    { "港澳", 22,
        "澳门广播中文台; 澳门广播电台; DBC数码大歌台; DBC数码大声台; DBC数码大家台; DBC数码大晒台; "
        "DBC数码大戏台; DBC数码大钱台; 凤凰卫视资讯台; 凤凰卫视中文台; 香港电台一台; 香港电台二台; "
        "香港电台三台; 香港电台四台; 香港电台五台; 香港叱咤903; 香港雷霆881; 香港新城知讯台; 香港电台普通话; "
        "香港新城财经台; 香港新城财经台; 香港新城采讯台" },
    { "台湾", 87,
        "宝岛新声广播; 大爱网路电台; 大汉之音; 大千电台FM99.1; 大树下广播电台; 飞碟国语经典台; 飞碟电台; "
        "飞扬调频895; 复兴广播第一网; 复兴广播电台; 复兴广播第二网; 高屏溪客家电台; 高雄港都983; "
        "GoldFm台中92.9; 国立教育台北总台; 国立教育台北总台; 国立教育台东分台; 国立教育莲花分台; "
        "国立教育台中分台; 汉声光华网(短波); 汉声广播调频; 汉声广播电台; 汉声光华网(中波); 台北好事989; "
        "台中好事903; 连花好事935; HitFm台北91.7; HitFm台中91.5; HitFm高雄90.1; 环宇广播; IC之音97.5; ICRT; "
        "佳音经典圣乐; 佳音电台FM90.9; 佳音CCM; 警广台北台; 警广交通网; 警广高雄台; 警广台中台; 警广长青台; "
        "警广新竹台; 警广台南台; 警广花莲台; 警广宜兰台; KissRadio音乐台; KissRadio大苗粟; KissRadio大众台; "
        "KissRadio台南知音; KissRadio南投广播; NEWS98新闻网; 苹果线上; POP Radio; 奇美古典音乐; "
        "全国广播音乐网; 全国广播电台; 省都广播电台; 台北之音-音乐; 台北爱乐; 台北之音; 台北都会资讯; "
        "台北健康电台; 台北海洋频道; 台湾之音-华语; 台湾之音-FM; 台湾之音-亚洲; 台湾之音-欧美及方言; "
        "台湾文化广播电台; 太阳广播电台; 台中城市广播; 台中广播; 新客家广播电台; 亚洲卫星音乐台; 亚州电台; "
        "亚太电台; 宜兰中山电台; 银河流行音乐台; 银河网络电台; 云嘉广播电台; 正声台北调频台; 正声台北调幅台; "
        "真心之音电台(64K); 真心之音电台(128K); 中广新闻网; 中广流行网; 中广音乐网; 中广古典网; "
        "中广客家频道" },
};

std::vector<std::string> splitNames(std::string_view joined)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = joined.find("; ", start);
        names.emplace_back(
            joined.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            return names;
        start = at + 2;
    }
}

// [SECTION] Helpers that read labels and URLs

bool isDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The value of a short run of digits (callers check isDigits first).
int digitsValue(std::string_view digits)
{
    int value = 0;
    for (char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

// "d+" or "d+.d+".
bool isNumber(std::string_view text)
{
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos)
        return isDigits(text);
    return isDigits(text.substr(0, dot)) && isDigits(text.substr(dot + 1));
}

// The form of a label: "FM", "AM", "CFM", "SW" followed by a number; two of FM/AM
// joined by "/" ("FM/AM" etc.); "Net", "net", "None", "TV"; else "irregular".
std::string labelForm(std::string_view label)
{
    for (std::string_view band : { "CFM", "FM", "AM", "SW" })
        if (label.starts_with(band) && isNumber(label.substr(band.size())))
            return std::string(band);
    const std::size_t slash = label.find('/');
    if (slash != std::string_view::npos) {
        const std::string first = labelForm(label.substr(0, slash));
        const std::string second = labelForm(label.substr(slash + 1));
        if ((first == "FM" || first == "AM") && (second == "FM" || second == "AM"))
            return first + "/" + second;
    }
    for (std::string_view word : { "Net", "net", "None", "TV" })
        if (label == word)
            return std::string(word);
    return "irregular";
}

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

struct UrlParts {
    std::string scheme;
    std::string host;
    std::string port; // empty when none is written
};

// Reads a catalogue URL the way a player would after setting stray blanks and the
// "URL:" prefix aside: scheme, then one or two slashes, then host[:port].
UrlParts readUrl(std::string_view url)
{
    std::string_view text = trimBlanks(url);
    if (text.starts_with("URL:"))
        text.remove_prefix(4);
    UrlParts parts;
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return parts;
    parts.scheme = std::string(text.substr(0, colon));
    text.remove_prefix(colon + 1);
    while (!text.empty() && (text.front() == '/' || text.front() == ' '))
        text.remove_prefix(1);
    const std::string_view authority = text.substr(0, text.find_first_of("/?"));
    const std::size_t portColon = authority.find(':');
    parts.host = std::string(authority.substr(0, portColon));
    if (portColon != std::string_view::npos)
        parts.port = std::string(authority.substr(portColon + 1));
    return parts;
}

// Names under .example or .invalid, or an IPv4 address in one of the three
// documentation networks.
bool isDocumentationHost(std::string_view host)
{
    for (std::string_view domain : { ".example", ".invalid" })
        if (host.size() > domain.size() && host.ends_with(domain))
            return true;
    for (std::string_view net : { "192.0.2.", "198.51.100.", "203.0.113." }) {
        if (!host.starts_with(net))
            continue;
        const std::string_view last = host.substr(net.size());
        if (isDigits(last) && last.size() <= 3 && (last.size() == 1 || last[0] != '0')
            && digitsValue(last) <= 255)
            return true;
    }
    return false;
}

int countLines(std::string_view text) { return static_cast<int>(splitText(text, "\r\n").size()); }

// Line ends are CR LF only, and the text does not end with one.
bool hasCrLfLinesOnly(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
            return false;
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            return false;
    }
    return !text.ends_with("\r\n");
}

// Tenths of a megahertz from "d+.d", or -1.
int fmTenths(std::string_view value)
{
    const std::size_t dot = value.find('.');
    if (dot == std::string_view::npos || dot + 2 != value.size() || !isDigits(value.substr(0, dot))
        || !isDigits(value.substr(dot + 1)))
        return -1;
    return digitsValue(value.substr(0, dot)) * 10 + (value.back() - '0');
}

// [SECTION] Fixture: the catalogue as start-up loads it

class Catalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        loadRegions();
        loadStations();
    }
    static const std::vector<RegionRecord>& regions() { return globals().regionTable; }
    static const std::vector<StationRecord>& stations() { return globals().stationTable; }
    // 1-based, as the rest of the program numbers stations.
    static const StationRecord& at(int position)
    {
        static const StationRecord missing;
        if (position < 1 || static_cast<std::size_t>(position) > stations().size()) {
            ADD_FAILURE() << "no station at position " << position;
            return missing;
        }
        return stations()[static_cast<std::size_t>(position - 1)];
    }
};

} // namespace

// [SECTION] The texts

TEST(CatalogueTexts, HaveTheirByteSizesAndLineCounts)
{
    EXPECT_EQ(regionText().size(), 378u);
    EXPECT_EQ(stationTextA().size(), 29974u);
    EXPECT_EQ(stationTextB().size(), 17129u);
    EXPECT_EQ(countLines(regionText()), 35);
    EXPECT_EQ(countLines(stationTextA()), 505);
    EXPECT_EQ(countLines(stationTextB()), 276);
    for (std::string_view text : { regionText(), stationTextA(), stationTextB() })
        EXPECT_TRUE(hasCrLfLinesOnly(text));
}

TEST(CatalogueTexts, EveryLineHasExactlyItsFields)
{
    for (std::string_view line : splitText(regionText(), "\r\n"))
        EXPECT_EQ(splitText(line, " = ").size(), 2u) << line;
    for (std::string_view text : { stationTextA(), stationTextB() })
        for (std::string_view line : splitText(text, "\r\n"))
            EXPECT_EQ(splitText(line, " = ").size(), 4u) << line;
}

// [SECTION] Regions and station names

TEST_F(Catalogue, RegionsAreNumberedOneToThirtyFiveWithTheirNames)
{
    ASSERT_EQ(regions().size(), std::size(expectedRegions));
    for (std::size_t i = 0; i < regions().size(); ++i) {
        EXPECT_EQ(regions()[i].id, std::to_string(i + 1));
        EXPECT_EQ(regions()[i].name, expectedRegions[i].name);
    }
}

TEST_F(Catalogue, StationsAreTheRegionsNamesInOrderAndGroupedByRegion)
{
    ASSERT_EQ(stations().size(), 781u);
    std::size_t position = 0;
    for (std::size_t r = 0; r < std::size(expectedRegions); ++r) {
        const std::vector<std::string> names = splitNames(expectedRegions[r].stationNames);
        ASSERT_EQ(static_cast<int>(names.size()), expectedRegions[r].stationCount) << expectedRegions[r].name;
        for (const std::string& name : names) {
            ASSERT_LT(position, stations().size());
            SCOPED_TRACE("position " + std::to_string(position + 1));
            EXPECT_EQ(stations()[position].regionId, std::to_string(r + 1));
            EXPECT_EQ(stations()[position].name, name);
            ++position;
        }
    }
    EXPECT_EQ(position, stations().size());
}

TEST_F(Catalogue, TextsMeetBetweenRegionsTwentyOneAndTwentyTwo)
{
    EXPECT_EQ(at(505).regionId, "21");
    EXPECT_EQ(at(505).name, "鹰潭新闻广播");
    EXPECT_EQ(at(506).regionId, "22");
    EXPECT_EQ(at(506).name, "广西音乐广播");
}

TEST_F(Catalogue, RegionsNineAndTwentyNineHaveOneStationEach)
{
    for (const char* id : { "9", "29" }) {
        int count = 0;
        for (const StationRecord& station : stations())
            count += station.regionId == id;
        EXPECT_EQ(count, 1) << "region " << id;
    }
}

TEST_F(Catalogue, TellingRows)
{
    struct Row {
        int position;
        const char* regionId;
        const char* name;
        const char* frequency;
    };
    const Row rows[] = {
        { 1, "1", "音乐之声", "Net" },
        { 4, "1", "都市之声", "FM108.0" },
        { 5, "1", "文艺之声", "AM74.7/FM106.6" },
        { 506, "22", "广西音乐广播", "FM95.0" },
        { 781, "35", "中广客家频道", "None" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("position " + std::to_string(row.position));
        const StationRecord& station = at(row.position);
        EXPECT_EQ(station.regionId, row.regionId);
        EXPECT_EQ(station.name, row.name);
        EXPECT_EQ(station.frequency, row.frequency);
        // A plain mms://host/path: no port, no query, no blanks.
        const std::string& url = station.url;
        EXPECT_TRUE(url.starts_with("mms://")) << url;
        const UrlParts parts = readUrl(url);
        EXPECT_FALSE(parts.host.empty()) << url;
        EXPECT_TRUE(parts.port.empty()) << url;
        EXPECT_EQ(url.find_first_of("? "), std::string::npos) << url;
        EXPECT_GT(url.size(), std::string("mms://").size() + parts.host.size() + 1) << url;
    }
}

TEST_F(Catalogue, LoadingAgainReplacesTheTables)
{
    globals().stationTable.push_back(StationRecord { "99", "stale", "", "" });
    globals().regionTable.push_back(RegionRecord { "99", "stale" });
    loadRegions();
    loadStations();
    EXPECT_EQ(regions().size(), 35u);
    EXPECT_EQ(stations().size(), 781u);
    EXPECT_EQ(at(1).name, "音乐之声");
}

// [SECTION] Frequency labels

TEST_F(Catalogue, LabelFormsHaveTheirCounts)
{
    std::map<std::string, int> forms;
    std::vector<std::string> irregular;
    for (const StationRecord& station : stations()) {
        const std::string form = labelForm(station.frequency);
        ++forms[form];
        if (form == "irregular")
            irregular.push_back(station.frequency);
    }
    const std::map<std::string, int> expected = {
        { "FM", 405 },
        { "None", 102 },
        { "FM/AM", 93 },
        { "Net", 91 },
        { "AM", 54 },
        { "AM/FM", 10 },
        { "FM/FM", 7 },
        { "CFM", 6 },
        { "SW", 4 },
        { "net", 2 },
        { "TV", 2 },
        { "irregular", 5 },
    };
    EXPECT_EQ(forms, expected);
    std::sort(irregular.begin(), irregular.end());
    const std::vector<std::string> expectedIrregular
        = { " FM102.7", "CMF99.4", "FM 91.0", "FM103.6/AM1404 ", "Fm97.6" };
    EXPECT_EQ(irregular, expectedIrregular);
}

TEST_F(Catalogue, LabelsFollowTheStationsKind)
{
    int noneFar = 0;
    int noneAll = 0;
    for (const StationRecord& station : stations()) {
        // The 网络 region is internet-only throughout.
        if (station.regionId == "2") {
            EXPECT_TRUE(station.frequency == "Net" || station.frequency == "net") << station.name;
        }
        if (station.frequency == "None") {
            ++noneAll;
            noneFar += station.regionId == "34" || station.regionId == "35";
        }
    }
    // Nearly every station without a known frequency is in Hong Kong, Macao or Taiwan.
    EXPECT_GE(noneFar, noneAll * 85 / 100);
}

TEST_F(Catalogue, FrequenciesAreInTheirBands)
{
    for (const StationRecord& station : stations()) {
        const std::string form = labelForm(station.frequency);
        if (form == "irregular" || form == "Net" || form == "net" || form == "None" || form == "TV")
            continue;
        SCOPED_TRACE(station.frequency);
        for (std::string_view part : splitText(station.frequency, "/")) {
            const std::size_t digits = part.find_first_of("0123456789");
            const std::string_view band = part.substr(0, digits);
            const std::string_view value = part.substr(digits);
            if (band == "FM" || band == "CFM") {
                const int tenths = fmTenths(value);
                EXPECT_TRUE(tenths >= 875 && tenths <= 1080) << part;
            } else if (band == "AM" && station.frequency != "AM74.7/FM106.6") {
                EXPECT_TRUE(isDigits(value) && digitsValue(value) >= 531 && digitsValue(value) <= 1602)
                    << part;
            } else if (band == "SW") {
                EXPECT_TRUE(isDigits(value) && digitsValue(value) >= 2300 && digitsValue(value) <= 26100)
                    << part;
            }
        }
    }
}

TEST_F(Catalogue, OnlyTheTwoKnownPairsRepeatNameAndLabel)
{
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> regionsOf;
    for (const StationRecord& station : stations())
        regionsOf[{ station.name, station.frequency }].push_back(station.regionId);
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> repeated;
    for (const auto& [key, regionIds] : regionsOf)
        if (regionIds.size() > 1)
            repeated[key] = regionIds;
    const std::map<std::pair<std::string, std::string>, std::vector<std::string>> expected = {
        { { "香港新城财经台", "None" }, { "34", "34" } },
        { { "国立教育台北总台", "None" }, { "35", "35" } },
    };
    EXPECT_EQ(repeated, expected);
}

// [SECTION] Stream URLs

TEST_F(Catalogue, UrlFormsHaveTheirCounts)
{
    struct Form {
        const char* name;
        bool (*matches)(std::string_view url);
        int count;
    };
    const Form forms[] = {
        { "mms://", [](std::string_view u) { return trimBlanks(u).starts_with("mms://"); }, 715 },
        { "mms:/ (single slash)",
            [](std::string_view u) {
                return trimBlanks(u).starts_with("mms:/") && !trimBlanks(u).starts_with("mms://");
            },
            1 },
        { "http://", [](std::string_view u) { return u.starts_with("http://"); }, 63 },
        { "http .asx", [](std::string_view u) { return u.starts_with("http://") && u.ends_with(".asx"); },
            19 },
        { "http .m3u", [](std::string_view u) { return u.starts_with("http://") && u.ends_with(".m3u"); },
            2 },
        { "rtsp://", [](std::string_view u) { return u.starts_with("rtsp://"); }, 1 },
        { "URL:mms://", [](std::string_view u) { return u.starts_with("URL:mms://"); }, 1 },
        { "explicit port", [](std::string_view u) { return !readUrl(u).port.empty(); }, 143 },
        { "query", [](std::string_view u) { return u.find('?') != std::string_view::npos; }, 15 },
        { "leading or trailing blank", [](std::string_view u) { return trimBlanks(u).size() != u.size(); },
            8 },
        { "blank after //", [](std::string_view u) { return u.find("// ") != std::string_view::npos; }, 2 },
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        int count = 0;
        for (const StationRecord& station : stations())
            count += form.matches(station.url);
        EXPECT_EQ(count, form.count);
    }
    // Every URL is one of the five shapes: 715 + 1 + 63 + 1 + 1.
    int schemed = 0;
    for (const StationRecord& station : stations()) {
        const std::string_view url = trimBlanks(station.url);
        schemed += url.starts_with("mms:/") || url.starts_with("http://") || url.starts_with("rtsp://")
            || url.starts_with("URL:mms://");
    }
    EXPECT_EQ(schemed, 781);
}

TEST_F(Catalogue, EveryHostIsReservedForDocumentation)
{
    for (const StationRecord& station : stations()) {
        const UrlParts parts = readUrl(station.url);
        EXPECT_TRUE(isDocumentationHost(parts.host)) << station.url;
        EXPECT_TRUE(parts.port.empty() || isDigits(parts.port)) << station.url;
    }
}

TEST(CatalogueHosts, DocumentationHostsAreRecognised)
{
    const std::pair<const char*, bool> cases[] = {
        { "live.gxradio.example", true },
        { "gxfm.invalid", true },
        { "192.0.2.7", true },
        { "198.51.100.255", true },
        { "203.0.113.40", true },
        { ".example", false },
        { "gxradio.example.com", false },
        { "203.0.114.40", false },
        { "198.51.100.256", false },
        { "192.0.2.07", false },
        { "", false },
    };
    for (const auto& [host, expected] : cases)
        EXPECT_EQ(isDocumentationHost(host), expected) << host;
}

// [SECTION] Display of labels

TEST(DisplayFrequency, ReplacesNetInAnyCaseAndNothingElse)
{
    struct Case {
        const char* name;
        std::string label;
        std::string shown;
    };
    // 宯, 宔 and 宼 are the GBK characters 0x8C 0x6E, 0x8C 0x65 and 0x8C 0x74: their
    // second bytes are 'n', 'e' and 't', which a byte-wise search would match.
    ASSERT_EQ(std::string("宯宔宼"), "\x8c\x6e\x8c\x65\x8c\x74");
    const Case cases[] = {
        { "Net", "Net", "网络广播" },
        { "net", "net", "网络广播" },
        { "NET", "NET", "网络广播" },
        { "mixed case", "nEt", "网络广播" },
        { "None", "None", "None" },
        { "TV", "TV", "TV" },
        { "irregular spelling", "CMF99.4", "CMF99.4" },
        { "joined bands", "FM92.0/AM1323", "FM92.0/AM1323" },
        { "empty", "", "" },
        { "inside a word", "Network", "网络广播work" },
        { "twice", "net/NET", "网络广播/网络广播" },
        { "overlap start", "nnet", "n网络广播" },
        { "too short", "ne", "ne" },
        { "after Chinese", "网络Net", "网络网络广播" },
        { "second byte n, then et", "宯et", "宯et" },
        { "second byte n, then ET", "宯ET", "宯ET" },
        { "second bytes n, e, t", "宯宔宼", "宯宔宼" },
        { "net right after such a character", "宯net", "宯网络广播" },
        { "lead byte cut off at the end", "Net\x81", "网络广播\x81" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(displayFrequency(c.label), c.shown) << c.name;
}

TEST_F(Catalogue, DisplayLeavesStoredLabelsAlone)
{
    EXPECT_EQ(displayFrequency(at(1).frequency), "网络广播");
    EXPECT_EQ(at(1).frequency, "Net");
    int shownAsNetwork = 0;
    for (const StationRecord& station : stations())
        shownAsNetwork += displayFrequency(station.frequency) == "网络广播";
    EXPECT_EQ(shownAsNetwork, 93); // 91 "Net" and 2 "net"
}

// [SECTION] Splitting

TEST(SplitText, CutsAtEveryOccurrenceLeftToRight)
{
    struct Case {
        const char* name;
        std::string_view text;
        std::string_view separator;
        std::vector<std::string_view> pieces;
    };
    const Case cases[] = {
        { "empty text", "", " = ", {} },
        { "no separator", "abc", " = ", { "abc" } },
        { "two fields", "1 = 中央", " = ", { "1", "中央" } },
        { "four fields", "1 = a = b = c", " = ", { "1", "a", "b", "c" } },
        { "trailing separator", "a = ", " = ", { "a", "" } },
        { "leading separator", " = a", " = ", { "", "a" } },
        { "only a separator", " = ", " = ", { "", "" } },
        { "blanks stay", "  a =  b  ", " = ", { "  a", " b  " } },
        { "no overlap", "a = = b", " = ", { "a", "= b" } },
        { "close but not the separator", "a == b", " = ", { "a == b" } },
        { "empty line between", "a\r\n\r\nb", "\r\n", { "a", "", "b" } },
        { "trailing line end", "a\r\n", "\r\n", { "a", "" } },
        { "bare LF is no line end", "a\nb\rc", "\r\n", { "a\nb\rc" } },
        { "empty separator", "abc", "", { "abc" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitText(c.text, c.separator), c.pieces) << c.name;
}

TEST(AppendRecords, ShortLinesGetEmptyFieldsAndExtraPiecesAreIgnored)
{
    std::vector<StationRecord> stations;
    appendStations("1 = a = FM1 = mms://x.example/a\r\n"
                   "2 = b\r\n"
                   "\r\n"
                   "3 = c = d = e = f\r\n"
                   " 4 =  e = Net = u ",
        stations);
    ASSERT_EQ(stations.size(), 5u);
    const auto fields = [](const StationRecord& s) {
        return std::vector<std::string> { s.regionId, s.name, s.frequency, s.url };
    };
    EXPECT_EQ(fields(stations[0]), (std::vector<std::string> { "1", "a", "FM1", "mms://x.example/a" }));
    EXPECT_EQ(fields(stations[1]), (std::vector<std::string> { "2", "b", "", "" }));
    EXPECT_EQ(fields(stations[2]), (std::vector<std::string> { "", "", "", "" }));
    EXPECT_EQ(fields(stations[3]), (std::vector<std::string> { "3", "c", "d", "e" }));
    EXPECT_EQ(fields(stations[4]), (std::vector<std::string> { " 4", " e", "Net", "u " }));

    std::vector<RegionRecord> regions { RegionRecord { "0", "kept" } };
    appendRegions("7\r\n8 = x = y", regions);
    ASSERT_EQ(regions.size(), 3u);
    EXPECT_EQ(regions[0].name, "kept");
    EXPECT_EQ(regions[1].id, "7");
    EXPECT_EQ(regions[1].name, "");
    EXPECT_EQ(regions[2].id, "8");
    EXPECT_EQ(regions[2].name, "x");

    appendRegions("", regions);
    EXPECT_EQ(regions.size(), 3u);
}

// [SECTION] The generator

namespace {

bool readFile(const std::filesystem::path& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

} // namespace

TEST(CatalogueGenerator, ReproducesTheCommittedAndEmbeddedTextsByteForByte)
{
    if (std::system("command -v python3 >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is not installed";
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    ASSERT_FALSE(error);
    std::string pattern = (base / "quorlin-catalogue-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path out = pattern;
    const std::filesystem::path source = QUORLIN_SOURCE_DIR;

    const std::string command
        = "python3 '" + (source / "tools" / "gen_catalogue.py").string() + "' '" + out.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const std::pair<const char*, std::string_view> files[] = {
        { "regions.txt", regionText() },
        { "stations-a.txt", stationTextA() },
        { "stations-b.txt", stationTextB() },
    };
    for (const auto& [name, embedded] : files) {
        SCOPED_TRACE(name);
        std::string generated;
        std::string committed;
        ASSERT_TRUE(readFile(out / name, generated));
        ASSERT_TRUE(readFile(source / "assets" / "catalogue" / name, committed));
        // Compared as booleans: a failure should not print 30 KB of GBK.
        EXPECT_TRUE(generated == committed);
        EXPECT_TRUE(committed == embedded);
    }
    std::filesystem::remove_all(out, error);
}
